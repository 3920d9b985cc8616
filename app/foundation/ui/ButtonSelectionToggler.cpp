/*
 * Registers the flag under the same name that its setter announces.
 */
#include "app/foundation/ui/ButtonSelectionToggler.h"

namespace quor {

void ButtonSelectionToggler::Describe(engine::PropertyTableBuilder<ButtonSelectionToggler>& table) {
  table.Add("ButtonToggler", &ButtonSelectionToggler::ButtonToggler);
}

}  // namespace quor
