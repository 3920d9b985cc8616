#pragma once

#include <memory>

#include "platform/pose/PoseLandmarks.h"

namespace quor {

// One result of the graph in the synchronous running mode. This build's tracker produces landmark
// streams only: the detection, the segmentation mask and the region of interest stay absent.
struct PoseTrackingResult {
  std::shared_ptr<const platform::NormalizedLandmarkList> poseLandmarks;
  std::shared_ptr<const platform::LandmarkList> poseWorldLandmarks;
};

}  // namespace quor
