/*
 * Connects the range slider, the time slider and a row of thumbnail images to one cutter.
 * GenerateTimeReel takes evenly spaced frames one after another, shows them together, then resets
 * the controls and returns the cutter to normal playback. The path of the finished clip is
 * remembered, so the reel is built again only for a different one.
 */
#include "app/robot/videocut/VideoCutterUIController.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/robot/videocut/SliderTimeScript.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture.h"

namespace quor {

void VideoCutterUIController::ShowVideoCutter() {
  // Each call flips the state, so a second one hides the cutter again.
  if (engine::SceneObject* cutter = fields.VideoCutterComponent.Get()) cutter->SetActive(!cutter->ActiveSelf());
}

void VideoCutterUIController::SelectionRangeChanged(float start, float end) {
  // The selection goes first, because the time slider's position is measured from the selection's
  // start.
  if (VideoCutterController* cutter = fields.controller.Get()) cutter->SetSelection(start, end);
  if (SliderTimeScript* time = fields.PlayerSlider.Get()) time->ForceUpdatePosition();
}

engine::Task<void> VideoCutterUIController::GenerateTimeReel() {
  VideoCutterController* cutter = fields.controller.Get();
  const std::optional<std::string> path = cutter ? cutter->MediaPath() : std::nullopt;
  if (path == lastVideo_) co_return;
  ShowLoading(true);
  const std::size_t count = fields.miniThumbImages.size();
  if (count == 0) {
    // Nothing to build: the loading text must not stay up.
    ShowLoading(false);
    co_return;
  }
  // Five images give a step of 0.25 and frames at 0, 0.25, 0.5, 0.75 and 1; a single image takes
  // the first frame and avoids a division by zero.
  const float step = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
  std::vector<std::shared_ptr<engine::Texture>> pictures(count);
  for (auto& image : fields.miniThumbImages)
    if (engine::RawImage* slot = image.Get()) slot->Texture(nullptr);
  float t = 0;
  for (std::size_t index = 0; index < count; ++index) {
    std::string failure;
    try {
      // Fetched again in each round, since the cutter can disappear while a frame is awaited.
      cutter = fields.controller.Get();
      if (!cutter) throw engine::InvalidOperationException("The cutter is gone.");
      // Named: GCC 12 destroys a temporary co_await operand twice.
      engine::Task<std::shared_ptr<engine::Texture>> thumbnail = cutter->SaveThumbnail(t, 90);
      // A frame that could not be taken comes back as null, leaving its slot empty while the rest
      // of the reel goes on.
      pictures[index] = co_await thumbnail;
    } catch (const engine::OperationCanceledException&) {
      // Ends the build before lastVideo_ is set, so a later call for this clip starts over.
      throw;
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (!failure.empty()) engine::Log::Warning("Could not generate reel thumbnail {0}: {1}", index, failure);
    // Summed rather than recomputed; the clamp in GetThumbnail keeps the last one inside the clip.
    t += step;
  }
  for (std::size_t index = 0; index < count; ++index)
    if (engine::RawImage* slot = fields.miniThumbImages[index].Get()) slot->Texture(pictures[index]);
  ResetScene();
  ShowLoading(false);
  if (VideoCutterController* done = fields.controller.Get()) {
    engine::Task<void> left = done->SetThumbnailMode(false);
    co_await left;
    // Stored only once the whole run is done, which is what makes the check at the top skip this
    // clip.
    lastVideo_ = done->MediaPath();
  }
}

void VideoCutterUIController::ResetScene() {
  // The range is reset before the time slider, whose zero is the selection's start.
  if (engine::RangeSlider* range = fields.slider.Get()) range->SetValues(0.0f, 1.0f);
  if (SliderTimeScript* time = fields.PlayerSlider.Get()) {
    time->Seek(0);
    time->ForceUpdatePosition();
    // Puts the handle at 0 even if the player still reports another position.
    if (engine::Slider* slider = time->fields.TimeSlider.Get()) slider->SetValueWithoutNotify(0);
  }
}

float VideoCutterUIController::GetSliderStart() const {
  const engine::RangeSlider* range = fields.slider.Get();
  // Without a range slider the two getters give 0 and 1, the whole clip.
  return range ? range->LowValue() : 0.0f;
}

float VideoCutterUIController::GetSliderEnd() const {
  const engine::RangeSlider* range = fields.slider.Get();
  return range ? range->HighValue() : 1.0f;
}

void VideoCutterUIController::ShowLoading(bool shown) {
  if (engine::SceneObject* text = fields.LoadingText.Get()) text->SetActive(shown);
}

}  // namespace quor
