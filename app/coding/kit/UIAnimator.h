#pragma once

#include "engine/async/Routine.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// Slides and fades one interface zone between an in and an out placement. A request while the zone
// animates is dropped, so the zone always finishes the move it began.
class UIAnimator : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::RectTransform> transformIn;
    engine::Ref<engine::RectTransform> transformOut;
    float alphaIn = 1;
    float alphaOut = 0;
    float delay = 0.5f;
    float duration = 0.5f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    fields = static_cast<const UIAnimator&>(source).fields;
  }

  // Moves the zone to its in placement with the in alpha, after `delay` when `applyDelay`, at once
  // when `immediate`; does nothing while the zone animates.
  engine::Routine AnimateIn(bool applyDelay, bool immediate);
  // Moves the zone to its out placement with the out alpha, like AnimateIn.
  engine::Routine AnimateOut(bool applyDelay, bool immediate);

  bool IsBusy() const { return isBusy_; }

 protected:
  void OnCreate() override;

 private:
  engine::Routine AnimateTo(engine::Ref<engine::RectTransform> target, float alpha, bool applyDelay, bool immediate);

  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::CanvasGroup> group_;
  bool isBusy_ = false;
};

}  // namespace quor
