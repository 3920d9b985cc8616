#pragma once

#include <cstdint>

#include "app/foundation/binding/SingleBoundBehaviour.h"

namespace quor {

// Shows a bound 32-bit whole number n as n + `offset` in decimal digits on the rich-text label of
// its own object (a count from 0 shown from 1); the label is looked up at every change, and other
// values are ignored. The sum is taken in 64 bits, so it never wraps.
class BoundIntWithOffset : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    std::int32_t offset = 0;
  };
  Fields fields;

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;
};

}  // namespace quor
