/*
 * Registers Strokes by name on top of the base's properties, so that bindings can find it.
 */
#include "app/games/golf/GolfStokesLeftController.h"

namespace quor {

void GolfStokesLeftController::Describe(engine::PropertyTableBuilder<GolfStokesLeftController>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Strokes", &GolfStokesLeftController::Strokes);
}

}  // namespace quor
