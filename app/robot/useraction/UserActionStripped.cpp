/*
 * Builds an index entry from a full user action and exposes its fields by name through a property
 * table.
 */
#include "app/robot/useraction/UserActionStripped.h"

#include "app/robot/useraction/UserAction.h"

namespace quor {

UserActionStripped::UserActionStripped(const UserAction& action) : id_(action.Id()), name_(action.Name()) {}

void UserActionStripped::Describe(engine::PropertyTableBuilder<UserActionStripped>& table) {
  table.Add("Id", [](const UserActionStripped& a) { return engine::Value(a.Id()); });
  // Passes the optional itself, so a nameless action still has this property.
  table.Add("Name", [](const UserActionStripped& a) { return engine::Value::Of(a.Name()); });
  table.Add("Index", &UserActionStripped::Index);
}

}  // namespace quor
