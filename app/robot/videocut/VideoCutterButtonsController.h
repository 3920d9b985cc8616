#pragma once

#include "app/developer/UXQuorControl.h"
#include "app/robot/videocut/SliderTimeScript.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The cutter's play/pause button, which can also play the developer panel's user action on the
// robot along with the video; its label and the cover follow the playing state every frame.
class VideoCutterButtonsController : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::RichTextLabel> PlayButtonLabel;
    engine::Ref<VideoCutterController> controller;  // NOLINT(readability-identifier-naming)
    engine::Ref<VideoPlayerComponent> player;       // NOLINT(readability-identifier-naming)
    engine::Ref<engine::SceneObject> Cover;         // shown while playing
    engine::Ref<quor::UXQuorControl> UXQuorControl;
    engine::Ref<SliderTimeScript> sliderTime;  // NOLINT(readability-identifier-naming)
  };
  Fields fields;
  ENGINE_COPY_FIELDS(VideoCutterButtonsController, fields)

  // Pauses a playing video; otherwise plays it, from the selection start when the time slider sits
  // at the selection's end.
  void PlayMedia();
  // PlayMedia, then SyncQuorWithVideo.
  void PlayMediaWithQuor();
  // Stops the robot's replay when one runs; otherwise replays the panel's user action from the
  // video's position in the selection to the selection's end.
  void SyncQuorWithVideo();

 protected:
  void OnUpdate() override;
};

}  // namespace quor
