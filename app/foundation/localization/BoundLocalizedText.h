#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// A bound view whose bound value is a localization key: the rich-text label of its own object shows
// that key's text in the language current when the value arrives. It does not follow later language
// changes.
class BoundLocalizedText : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 protected:
  // Takes the label of this object.
  void OnCreate() override;
  // A text value is taken as a key and its text shown (an empty key empties the label); any other
  // value empties the label when emptyOnNull is set and leaves it as it is otherwise.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::RichTextLabel> text_;
};

}  // namespace quor
