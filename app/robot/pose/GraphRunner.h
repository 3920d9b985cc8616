#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/robot/camera/ImageSource.h"
#include "app/robot/pose/RunningMode.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "platform/pose/IPoseTracker.h"

namespace quor {

// The part of the pose graph that every graph shares: preparing a run (the model files), the input
// side packets that describe the pictures, starting and stopping the platform's pose tracker, and
// handing frames to it with their timestamps. Subclasses name their model files and side packets.
class GraphRunner : public engine::Component {
 public:
  // Prepares the next run: logs the running mode, loads the model files that RequestDependentAssets
  // names (each failure logged) and fails with InvalidOperationException "Failed to prepare
  // dependent assets" when any could not be prepared, or when the platform has no pose tracker.
  engine::Task<void> Initialize(RunningMode runningMode);
  // Hands one frame to the input stream "input_video" with the current time as its timestamp (in
  // microseconds, always later than the previous frame's); the frame goes back to its pool once the
  // tracker is done with it.
  void AddTextureFrameToInputStream(std::shared_ptr<platform::TextureFrame> textureFrame);
  // Ends the run (the tracker's thread is joined: no listener runs after this returns).
  virtual void Stop();

  // The platform's pose tracker, or null.
  static platform::IPoseTracker* Tracker();

 protected:
  void OnDestroy() override;

  // The model files of a run, by name.
  virtual std::vector<std::string> RequestDependentAssets() const = 0;
  // Adds "input_rotation", "input_horizontally_flipped" and "input_vertically_flipped" for the
  // source's pictures, and logs them.
  static void SetImageTransformationOptions(platform::SidePackets& sidePackets, const ImageSource& imageSource,
                                            bool expectedToBeMirrored = false);
  // Adds "<stream>_rotation", "<stream>_horizontally_flipped" and "<stream>_vertically_flipped" and
  // logs them; when `halfTurn`, the rotation is turned by 180 degrees and both flips are inverted
  // first (a half turn is the same picture as both flips).
  static void AddOrientation(platform::SidePackets& sidePackets, std::string_view stream, int rotation, bool horizontal,
                             bool vertical, bool halfTurn);
  // Starts the prepared run on the tracker with these side packets.
  void StartGraph(platform::SidePackets sidePackets);

 private:
  std::int64_t lastTimestampUs_ = -1;
};

}  // namespace quor
