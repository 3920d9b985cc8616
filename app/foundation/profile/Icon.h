#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// One item of the profile-icon picker ring. The picker marks the selected item and the items one,
// two and three places away from it; the item's view sizes it by these flags.
class Icon : public Lumard::Binding::BindableComponentBase {
 public:
  bool Scaled() const { return scaled_; }
  void Scaled(bool value) { SetProperty(scaled_, value, "Scaled"); }
  bool ScaledPrimary() const { return scaledPrimary_; }
  void ScaledPrimary(bool value) { SetProperty(scaledPrimary_, value, "ScaledPrimary"); }
  bool ScaledSecondary() const { return scaledSecondary_; }
  void ScaledSecondary(bool value) { SetProperty(scaledSecondary_, value, "ScaledSecondary"); }
  bool ScaledTertiary() const { return scaledTertiary_; }
  void ScaledTertiary(bool value) { SetProperty(scaledTertiary_, value, "ScaledTertiary"); }

  // Clears all four flags.
  void ResetScaled();

  ENGINE_DESCRIBED(Icon)

 private:
  bool scaled_ = false;
  bool scaledPrimary_ = false;
  bool scaledSecondary_ = false;
  bool scaledTertiary_ = false;
};

}  // namespace quor
