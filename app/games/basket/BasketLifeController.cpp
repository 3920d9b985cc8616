/*
 * Registers the life count by name in the property table, on top of the base's entries.
 */
#include "app/games/basket/BasketLifeController.h"

namespace quor {

void BasketLifeController::Describe(engine::PropertyTableBuilder<BasketLifeController>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("LifeLeft", &BasketLifeController::LifeLeft);
}

}  // namespace quor
