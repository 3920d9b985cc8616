#pragma once

#include "app/foundation/binding/BoundStyledText.h"

namespace quor {

// A bound label whose value is the key of its text: a value shows the localized text of its own
// text form (a text as it is, a number as the culture writes it), in the language current when the
// value arrives; none empties the label with emptyOnNull and leaves it as it is otherwise.
class LocalizedBoundStyledText : public Lumard::Binding::BindingBehaviours::BoundStyledText {
 protected:
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;
};

}  // namespace quor
