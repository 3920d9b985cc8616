/*
 * Registers the flag under the name its setter announces.
 */
#include "app/foundation/ui/BoundToggle.h"

namespace quor {

void BoundToggle::Describe(engine::PropertyTableBuilder<BoundToggle>& table) {
  table.Add("IsActive", &BoundToggle::IsActive);
}

}  // namespace quor
