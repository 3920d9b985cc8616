#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off (each raising its own
// change). Without AllowSwitchOff one toggle is always on once the group has started: the first
// one when none is, and the toggle that is on cannot be switched off by a tap.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return fields.allowSwitchOff; }
  void AllowSwitchOff(bool value) { fields.allowSwitchOff = value; }

  // Whether any active toggle of the group is on.
  bool AnyTogglesOn() const;
  // The active toggles of the group that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  // The first active toggle that is on, or null.
  Toggle* GetFirstActiveToggle() const;
  // Turns every toggle off, whether or not the group allows it.
  void SetAllTogglesOff(bool notify = true);

  // A toggle of the group turned on: the others turn off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  // Toggles join while they are enabled and in the group.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // With switching off refused, turns the first toggle on when none is, and keeps only the first of
  // several that are on.
  void EnsureValidState();

  struct Fields {
    bool allowSwitchOff = false;
  };
  ENGINE_COPY_FIELDS(ToggleGroup, fields)

 protected:
  void OnStart() override { EnsureValidState(); }

 private:
  std::vector<Toggle*> ActiveMembers() const;

  Fields fields;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
