#pragma once

#include <memory>

#include "engine/async/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace quor {

class UIAnimator;

// Base of the scene controllers: plays the appearing sound once the screen is up, animates zones
// in at the start, and leads a scene change, which stops everything that drives the robot first.
class ControllerBase : public engine::Component {
 public:
  struct ControllerFields {
    engine::Ref<engine::CanvasGroup> currentBackground;
    float delay = 0.5f;
    float duration = 0.5f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::shared_ptr<engine::AudioClip> onAppearing;
    std::shared_ptr<engine::AudioClip> onDisappearing;
  };
  ControllerFields controllerFields;
  void CopyEditorFields(const engine::Component& source) override {
    controllerFields = static_cast<const ControllerBase&>(source).controllerFields;
  }

  // Waits `delay` seconds of engine time, then plays the appearing sound.
  virtual engine::Routine InitializeAsync();
  // Puts the zone at once into its out placement (or its in one), then, when `animateIn`, starts
  // its delayed slide in without waiting for it.
  engine::Routine AnimateOnStartAsync(engine::Ref<UIAnimator> animator, bool initializeOut, bool animateIn);
  // Leaves for the scene at build index `index`: ignored while a change is under way; otherwise
  // stops the block program and any robot action, rests the robot, and starts ChangeSceneAsync.
  void ChangeScene(int index);
  // Plays the disappearing sound and waits one frame; the base loads no scene.
  virtual engine::Routine ChangeSceneAsync(int index);

  // Whether a scene change is under way.
  bool IsBusy() const { return isBusy_; }

 protected:
  void OnCreate() override { audioSource_ = GetComponent<engine::AudioSource>(); }
  void OnStart() override { StartUp(); }
  // The start-up step, before the first frame: starts InitializeAsync.
  virtual void StartUp();

  engine::Ref<engine::AudioSource> audioSource_;
  bool isBusy_ = false;
};

}  // namespace quor
