#pragma once

#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// Base of the coding screen's animated popups: a panel that slides and fades between a closed and
// an open placement over a dimming background. A toggle during an animation is dropped; IsOpen
// changes only when an animation has finished.
class Popup : public engine::Component {
 public:
  struct PopupFields {
    engine::Ref<engine::RectTransform> openTransform;
    engine::Ref<engine::RectTransform> closeTransform;
    float duration = 0.5f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::SceneObject> popup;
    engine::Ref<engine::CanvasGroup> background;
  };
  PopupFields popupFields;
  void CopyEditorFields(const engine::Component& source) override {
    popupFields = static_cast<const Popup&>(source).popupFields;
  }

  // Raised as the popup starts to close.
  engine::Event<> OnPopupClosed;

  // Opens a closed popup or closes an open one; ignored while animating.
  virtual void TogglePopup();
  virtual engine::Routine TogglePopupAsync();
  virtual engine::Routine OpenAsync();
  virtual engine::Routine CloseAsync();
  virtual engine::Routine FadeBackgroundAsync();

  bool IsAnimating() const { return isAnimating_; }
  bool IsOpen() const { return isOpen_; }

 protected:
  void OnCreate() override { WakeUp(); }
  // Takes the panel's rectangle and group and puts it closed, transparent and inert at once.
  virtual void WakeUp();

  // The popup's own audio source, when its object has one.
  engine::Ref<engine::AudioSource> audioSource_;
  engine::Ref<engine::RectTransform> transform_;
  engine::Ref<engine::CanvasGroup> group_;
  bool isAnimating_ = false;
  bool isOpen_ = false;
};

}  // namespace quor
