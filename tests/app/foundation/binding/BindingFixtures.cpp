/*
 * Lists by name the properties that a binding path can read. The names have to equal those the
 * setters announce, because a notification is matched to a path by its exact name.
 */
#include "BindingFixtures.h"

namespace binding_fixtures {

void Profile::Describe(engine::PropertyTableBuilder<Profile>& table) {
  table.Add("Name", &Profile::Name);
  table.Add("Level", &Profile::Level);
  table.Add("Friend", &Profile::Friend);
}

void Box::Describe(engine::PropertyTableBuilder<Box>& table) { table.Add("Inner", &Box::Inner); }

void Runner::Describe(engine::PropertyTableBuilder<Runner>& table) { table.Add("Step", &Runner::Step); }

void Manager::Describe(engine::PropertyTableBuilder<Manager>& table) {
  // The base table supplies Instance, which paths use to reach the registered manager.
  table.Base<Lumard::Binding::BindableSingleton<Manager>>();
  table.Add("CurrentProfile", &Manager::CurrentProfile);
  table.Add("Status", &Manager::Status);
  table.Add("Score", &Manager::Score);
  table.Add("Boxed", &Manager::Boxed);
  table.Add("CurrentRunner", &Manager::CurrentRunner);
  table.Add("Fragile", &Manager::Fragile);
}

}  // namespace binding_fixtures
