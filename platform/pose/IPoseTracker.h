#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/pose/PoseLandmarks.h"
#include "platform/pose/TextureFrame.h"

namespace platform {

// A value of an input side packet of a run (rotation, flips, model settings).
using SidePacket = std::variant<bool, int, float>;
using SidePackets = std::map<std::string, SidePacket>;

// The body-pose tracker: takes camera frames and gives, per frame, 33 image landmarks and 33 world
// landmarks. A run is prepared with Initialize, started with StartRun and ended with Stop; every
// run is prepared afresh. Everything but the listeners is called on the main thread.
class IPoseTracker {
 public:
  // Called on the tracker's own thread for every frame with the frame's result for that stream (or
  // none, when the tracker found nothing) and the frame's timestamp in microseconds; timestamps
  // strictly increase within a run. Stop returns only after the last call has ended.
  using LandmarksListener = std::function<void(std::shared_ptr<const NormalizedLandmarkList>, std::int64_t)>;
  using WorldLandmarksListener = std::function<void(std::shared_ptr<const LandmarkList>, std::int64_t)>;

  virtual ~IPoseTracker() = default;

  // Prepares the model files of the next run, by their names in the asset folder; returns one
  // message per file that could not be prepared (none when all could). Ends a run still going.
  virtual std::vector<std::string> Initialize(const std::vector<std::string>& assetNames) = 0;
  // Sets the listener of the image landmarks (or of the world landmarks) for the next run; an empty
  // function removes it. Only before StartRun: listeners set while running count from the next run.
  virtual void ObserveLandmarks(LandmarksListener listener) = 0;
  virtual void ObserveWorldLandmarks(WorldLandmarksListener listener) = 0;
  // Starts the prepared run with these side packets; throws InvalidOperationException when it was
  // not prepared.
  virtual void StartRun(SidePackets sidePackets) = 0;
  // Ends the run, joining the tracker's thread: no listener runs once it has returned. Frames the
  // tracker still held are released. Removes the listeners. Nothing happens when no run is going.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // Hands a frame to the run; the tracker releases it once done with it. A frame given while no run
  // is going, or whose timestamp is not later than the previous frame's, is released at once and
  // refused (false).
  virtual bool AddTextureFrame(std::shared_ptr<TextureFrame> frame, std::int64_t timestampUs) = 0;
};

}  // namespace platform
