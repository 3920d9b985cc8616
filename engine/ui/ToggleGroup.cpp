/*
 * Keeps a list of toggles that add and remove themselves, and turns the others off when one
 * reports that it is on. Queries go through ActiveMembers, which filters that list, while
 * switching off walks a copy of it.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Skips toggles that are gone, inactive or now pointing to another group, and keeps the joining
// order.
std::vector<Toggle*> ToggleGroup::ActiveMembers() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled() && t->Group() == this) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : ActiveMembers())
    if (t->IsOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : ActiveMembers())
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool allowed = fields.allowSwitchOff;
  // Lifted for the loop, as Set would otherwise turn the last toggle back on.
  fields.allowSwitchOff = true;
  std::vector<Ref<Toggle>> members(toggles_);
  for (const auto& r : members)
    if (Toggle* t = r.Get()) t->Set(false, notify);
  fields.allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Collected first: a change handler may move toggles in or out of the group.
  std::vector<Ref<Toggle>> members(toggles_);
  for (const auto& r : members) {
    Toggle* t = r.Get();
    if (!t || t == &toggle || !t->IsOn()) continue;
    // Turned off directly: going through Set would see no toggle on yet and keep it on.
    t->fields.isOn = false;
    // State and graphic are up to date before the handler runs, so it sees this toggle as off.
    t->ShowState();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Drops references to destroyed toggles, then adds this one unless it is already listed, so
  // enabling twice is harmless.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.Get() == &toggle; }))
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

// With B and C on among A, B and C, B stays and C goes off. With none on and switching off
// refused, A is turned on through IsOn, which raises its event.
void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = ActiveMembers();
  if (members.empty()) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty() && !fields.allowSwitchOff) {
    members.front()->IsOn(true);
  } else if (on.size() > 1) {
    // Applies even when switching off is allowed.
    NotifyToggleOn(*on.front());
  }
}

}  // namespace engine
