#pragma once

#include "app/foundation/animation/AsyncAnimationSequence.h"
#include "app/foundation/binding/SingleBoundBehaviour.h"

namespace quor {

// Shows a bound flag as one of two animation sequences. A true flag, or any value that is not a
// flag and not none (an empty text too), counts as true; `invert` swaps the two. On an object
// active in the hierarchy the sequence plays as a routine of this view (its clips on the shared
// default source); elsewhere it snaps to its end. The false sequence's end is the look at creation.
// A change stops the run of the previous one where it stands.
class BoundBoolAnimation : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    Lumard::Binding::AsyncAnimationSequence falseAnimation;
    Lumard::Binding::AsyncAnimationSequence trueAnimation;
    bool invert = false;
  };
  Fields fields;

  // Whether the value counts as true (before `invert`).
  static bool IsTrue(const engine::Value& value);

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Snaps the false sequence to its end.
  void OnCreate() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;
};

}  // namespace quor
