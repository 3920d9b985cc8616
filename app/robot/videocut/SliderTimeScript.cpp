/*
 * Keeps a slider and two labels in step with the cutter's selected span. Each frame the span's
 * length and position are pulled from the cutter, while Seek sends a position the other way. Both
 * directions go through currentTime_, and seeking_ blocks the pull until playback resumes.
 */
#include "app/robot/videocut/SliderTimeScript.h"

#include <cmath>

#include <fmt/format.h>

#include "app/robot/videocut/VideoCutterController.h"
#include "engine/async/Task.h"

namespace quor {

std::string SliderTimeScript::FormatTime(double seconds) {
  // NaN and infinity must be caught before the casts below, because converting them to an integer
  // is undefined.
  if (!std::isfinite(seconds)) return "00:00";
  if (seconds < 0) return fmt::format("{}", static_cast<long long>(std::floor(seconds)));
  const auto minutes = static_cast<long long>(std::floor(seconds / 60.0));
  // There is no hours part: 125.9 s gives "02:05" and 3600 s gives "60:00".
  const auto secondsPart = static_cast<long long>(std::floor(seconds)) % 60;
  return fmt::format("{:02}:{:02}", minutes, secondsPart);
}

void SliderTimeScript::OnStart() {
  clipLength_ = 0;
  currentTime_ = 0;
  if (engine::Slider* slider = fields.TimeSlider.Get()) {
    slider->MinValue(0);
    slider->MaxValue(0);
  }
  if (engine::RichTextLabel* total = fields.TotalLabel.Get()) total->Text(FormatTime(0));
  Seek(0);
}

void SliderTimeScript::SetClipLength(double length) {
  clipLength_ = length;
  // The setter only guards against negative values, so the upper limit is kept here: at 7 s, a
  // span cut to 4 s gives 4.
  if (length < currentTime_) CurrentTime(length);
  if (engine::Slider* slider = fields.TimeSlider.Get()) slider->MaxValue(static_cast<float>(length));
  if (engine::RichTextLabel* total = fields.TotalLabel.Get()) total->Text(FormatTime(length));
}

void SliderTimeScript::Seek(float Seconds) {  // NOLINT(readability-identifier-naming)
  // Held until OnUpdate sees the cutter playing, which is why a playing cutter is paused next.
  seeking_ = true;
  VideoCutterController* cutter = fields.AVPlayer.Get();
  if (cutter && cutter->IsPlaying()) cutter->Pause();
  CurrentTime(Seconds);
  if (cutter) engine::Forget(cutter->SetClippedTime(currentTime_));
  ShowCurrent();
}

void SliderTimeScript::ForceUpdatePosition() {
  if (VideoCutterController* cutter = fields.AVPlayer.Get()) CurrentTime(cutter->ClippedCurrentTime());
  ShowCurrent();
  // A notifying set would count as a user's move and end in Seek, pausing the playback being
  // followed.
  if (engine::Slider* slider = fields.TimeSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(currentTime_));
}

void SliderTimeScript::OnUpdate() {
  VideoCutterController* cutter = fields.AVPlayer.Get();
  if (!cutter) return;
  if (clipLength_ != cutter->ClippedDuration()) SetClipLength(cutter->ClippedDuration());
  // The slider follows the player only when the position changed, and never during a held seek or
  // while frames are being taken.
  if (currentTime_ != cutter->ClippedCurrentTime() && !seeking_ && cutter->IsAvailable()) ForceUpdatePosition();
  // Cleared after the check above, so following starts one frame after playback resumes.
  seeking_ = seeking_ && !cutter->IsPlaying();
  if (engine::Slider* slider = fields.TimeSlider.Get()) slider->Interactable(cutter->IsAvailable());
}

void SliderTimeScript::ShowCurrent() {
  if (engine::RichTextLabel* current = fields.CurrentLabel.Get()) current->Text(FormatTime(currentTime_));
}

}  // namespace quor
