/*
 * Clears an icon's four size marks through their setters, so each change passes through
 * SetProperty under its own name, and registers them as bindable properties.
 */
#include "app/foundation/profile/Icon.h"

namespace quor {

void Icon::ResetScaled() {
  Scaled(false);
  ScaledPrimary(false);
  ScaledSecondary(false);
  ScaledTertiary(false);
}

void Icon::Describe(engine::PropertyTableBuilder<Icon>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Scaled", &Icon::Scaled);
  table.Add("ScaledPrimary", &Icon::ScaledPrimary);
  table.Add("ScaledSecondary", &Icon::ScaledSecondary);
  table.Add("ScaledTertiary", &Icon::ScaledTertiary);
}

}  // namespace quor
