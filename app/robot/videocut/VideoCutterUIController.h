#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/robot/videocut/SliderTimeScript.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/RawImage.h"

namespace quor {

// The cutter's controls: the two-handle range slider that sets the selection (its values are
// fractions of the clip) and the time reel, a strip of still frames at even times of the clip,
// built once per clip path.
class VideoCutterUIController : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> VideoCutterComponent;
    engine::Ref<VideoCutterController> controller;  // NOLINT(readability-identifier-naming)
    engine::Ref<SliderTimeScript> PlayerSlider;
    engine::Ref<engine::RangeSlider> slider;                     // NOLINT(readability-identifier-naming)
    engine::Ref<engine::SceneObject> LoadingText;                // shown while the reel is built
    std::vector<engine::Ref<engine::RawImage>> miniThumbImages;  // NOLINT(readability-identifier-naming)
  };
  Fields fields;
  ENGINE_COPY_FIELDS(VideoCutterUIController, fields)

  // Shows the cutter when hidden and hides it when shown.
  void ShowVideoCutter();
  // The range slider's change handler: the selection follows, then the time slider.
  void SelectionRangeChanged(float start, float end);
  // Builds the reel of the loaded clip unless it was built for the same path last; one slot shows
  // the first frame, n slots the frames at 0, 1/(n-1), ... 1 of the clip.
  engine::Task<void> GenerateTimeReel();
  // The whole clip selected (through the range slider's notification) and the time slider at 0.
  void ResetScene();
  float GetSliderStart() const;
  float GetSliderEnd() const;

  // The media path of the clip whose reel was built last.
  const std::optional<std::string>& lastVideo() const { return lastVideo_; }  // NOLINT(readability-identifier-naming)

 private:
  void ShowLoading(bool shown);

  std::optional<std::string> lastVideo_;
};

}  // namespace quor
