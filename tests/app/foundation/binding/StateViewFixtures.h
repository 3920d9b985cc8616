#pragma once

#include <string>
#include <vector>

#include "BoundBehaviourFixtures.h"
#include "app/foundation/binding/BindingTrigger.h"
#include "app/foundation/binding/MultiBindingTrigger.h"

namespace bound_fixtures {

// A combination of one trigger that holds while the manager's Score is above `constant`: the
// numbered states of the multi-state views' tests.
inline Lumard::Binding::Data::MultiBindingTrigger ScoreAbove(binding_fixtures::Manager& m,
                                                             const std::string& constant) {
  using Lumard::Binding::Data::BindingTrigger;
  std::vector<BindingTrigger> members;
  members.emplace_back(Lumard::Binding::Data::BindingTarget(NotifyRef(m), "Score"), constant,
                       BindingTrigger::CompareType::GreaterThan);
  return Lumard::Binding::Data::MultiBindingTrigger(std::move(members));
}

}  // namespace bound_fixtures
