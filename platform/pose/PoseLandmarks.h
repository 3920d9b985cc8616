#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The number of landmarks of the tracker's body model, for both lists.
inline constexpr int kPoseLandmarkCount = 33;

// A landmark in normalized image coordinates: x grows to the right of the image and y downward,
// both 0..1 across it; z is the tracker's depth relative to the hips, on the scale of x.
struct NormalizedLandmark {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const NormalizedLandmark&) const = default;
};

// A landmark in world coordinates, in metres around the centre of the hips: x with the image's x
// sense, y downward, z growing away from the camera.
struct Landmark {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Landmark&) const = default;
};

using NormalizedLandmarkList = std::vector<NormalizedLandmark>;
using LandmarkList = std::vector<Landmark>;

// One result of the tracker for one camera frame. Either list may be missing (the tracker produced
// nothing for that stream); without a person both are. The lists are shared, never changed once
// made, so a result can be handed between threads as it is.
struct PoseResult {
  // The timestamp of the frame the result belongs to, in microseconds.
  std::int64_t timestampUs = 0;
  std::shared_ptr<const NormalizedLandmarkList> landmarks;
  std::shared_ptr<const LandmarkList> worldLandmarks;
};

}  // namespace platform
