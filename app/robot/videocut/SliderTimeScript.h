#pragma once

#include <string>

#include "app/robot/videocut/VideoCutterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"

namespace quor {

// The time slider of the selected span with its elapsed and total labels: times run from 0 at the
// selection start to the span's length. It follows the player while the cutter is available and
// the user is not holding a seek, and it is enabled only while the cutter is available.
class SliderTimeScript : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::Slider> TimeSlider;
    engine::Ref<engine::RichTextLabel> CurrentLabel;
    engine::Ref<engine::RichTextLabel> TotalLabel;
    engine::Ref<VideoCutterController> AVPlayer;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(SliderTimeScript, fields)

  // The span's length as last applied, in seconds.
  double ClipLength() const { return clipLength_; }
  // The position in the span, in seconds.
  double CurrentTime() const { return currentTime_; }
  // Stores the position; a negative one is stored as 0.
  void CurrentTime(double seconds) { currentTime_ = seconds < 0 ? 0 : seconds; }
  // Whether the user moved the slider and playback has not resumed since.
  bool Seeking() const { return seeking_; }

  // Applies a new span length: the position is kept inside it, the slider's range and the total
  // label follow.
  void SetClipLength(double length);
  // The slider's change handler: holds the slider still, pauses a playing cutter and seeks it to
  // `Seconds` into the span.
  void Seek(float Seconds);  // NOLINT(readability-identifier-naming)
  // Takes the cutter's position in the span now, without raising the slider's change event.
  void ForceUpdatePosition();

  // "mm:ss" with the whole minutes and the seconds part for a time of 0 or more, the floor of the
  // seconds for a negative one ("-2" for -1.5 s).
  static std::string FormatTime(double seconds);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowCurrent();

  double clipLength_ = 0;
  double currentTime_ = 0;
  bool seeking_ = false;
};

}  // namespace quor
