/*
 * Turns button presses into commands for the video player and for the robot. PlayMedia drives the
 * player directly, using the cutter for its state and the time slider for the position.
 * SyncQuorWithVideo converts the same selection and position into the two offsets the robot's
 * replay takes. OnUpdate only reads the playing state, so the label is right however playback
 * started or ended.
 */
#include "app/robot/videocut/VideoCutterButtonsController.h"

#include <cmath>

#include "app/developer/UXQuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/videocut/SliderTimeScript.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

// A time brought to hundredths, ties to even (the default rounding mode).
double Hundredths(double seconds) { return std::nearbyint(seconds * 100.0); }

}  // namespace

void VideoCutterButtonsController::PlayMedia() {
  VideoCutterController* cutter = fields.controller.Get();
  VideoPlayerComponent* host = fields.player.Get();
  platform::VideoPlayer* video = host ? host->Player() : nullptr;
  if (!cutter || !video) return;
  if (cutter->IsPlaying()) {
    video->Pause();
    engine::Log::Info("Video stopped");
    return;
  }
  // At the selection's end, play starts again from the selection's start.
  SliderTimeScript* time = fields.sliderTime.Get();
  engine::Slider* slider = time ? time->fields.TimeSlider.Get() : nullptr;
  // Rounding absorbs small differences between the player's position and the slider's limit: 4.998
  // s and 5 s both become 500, so play restarts, while 4.98 s becomes 498 and goes on from there.
  if (time && slider && Hundredths(time->CurrentTime()) == Hundredths(slider->MaxValue())) time->Seek(0);
  video->Play();
  engine::Log::Info("Video played");
}

void VideoCutterButtonsController::PlayMediaWithQuor() {
  PlayMedia();
  SyncQuorWithVideo();
}

void VideoCutterButtonsController::SyncQuorWithVideo() {
  IQuorControl* control = QuorControlManager::FindControlFor("VideoCutterButtonsController");
  VideoCutterController* cutter = fields.controller.Get();
  if (!control || !cutter) return;
  // The robot's own state decides between stop and replay here, not the video's.
  if (control->IsSimulating()) {
    control->StopAction();
    return;
  }
  const quor::UXQuorControl* panel = fields.UXQuorControl.Get();
  if (!panel || !panel->currentActionId) {
    engine::Log::Warning("VideoCutterButtonsController: no user action to play along with the video");
    return;
  }
  const auto duration = static_cast<float>(cutter->Duration());
  const float elapsed = fields.sliderTime ? static_cast<float>(fields.sliderTime->CurrentTime()) : 0.0f;
  // The first offset counts from the clip's start, the second is the length left out at its end.
  // For a 20 s clip selected from 0.25 to 0.75 and 2 s into the span, they are 5 + 2 = 7 and 20 -
  // 15 = 5.
  control->PlayAction(*panel->currentActionId, cutter->startNormalized() * duration + elapsed,
                      duration - cutter->endNormalized() * duration);
}

void VideoCutterButtonsController::OnUpdate() {
  const VideoCutterController* cutter = fields.controller.Get();
  // A missing cutter counts as not playing, so the label reads "Play" and the cover is hidden.
  const bool playing = cutter && cutter->IsPlaying();
  if (engine::RichTextLabel* label = fields.PlayButtonLabel.Get()) {
    const char* text = playing ? "Pause" : "Play";
    if (label->Text() != text) label->Text(text);
  }
  if (engine::SceneObject* cover = fields.Cover.Get())
    if (cover->ActiveSelf() != playing) cover->SetActive(playing);
}

}  // namespace quor
