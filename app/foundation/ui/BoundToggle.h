#pragma once

#include "app/foundation/binding/BindableComponentBase.h"

namespace quor {

// An observable flag for a scene's controls to set and its views to follow (a panel open or shut).
// At start-up it takes `awakeTrue`, announcing the change when that differs.
class BoundToggle : public Lumard::Binding::BindableComponentBase {
 public:
  struct Fields {
    bool awakeTrue = false;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BoundToggle, fields)

  bool IsActive() const { return isActive_; }
  // Sets the flag, announcing a change.
  void IsActive(bool value) { SetProperty(isActive_, value, "IsActive"); }

  ENGINE_DESCRIBED(BoundToggle)

 protected:
  void OnStart() override { IsActive(fields.awakeTrue); }

 private:
  bool isActive_ = false;
};

}  // namespace quor
