/*
 * Keeps an on/off state, shows it through a graphic and settles it with an optional group. Clicks,
 * submits and the setters meet in Set, which asks the group before it reports a change; the group
 * itself writes the state directly when it turns a toggle off. Enabling joins the group and
 * disabling leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::CheckGraphic(Graphic* graphic) {
  fields.graphic = graphic;
  ShowState();
}

void Toggle::Group(ToggleGroup* group) {
  if (ToggleGroup* old = fields.group.Get()) old->UnregisterToggle(*this);
  // Set before registering, because the group passes over toggles that do not point back to it.
  fields.group = group;
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (fields.isOn) group->NotifyToggleOn(*this);
  }
}

void Toggle::Set(bool value, bool notify) {
  bool before = fields.isOn;
  // Stored before the group is asked, since AnyTogglesOn reads this very state.
  fields.isOn = value;
  ToggleGroup* group = fields.group.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last toggle that is on in a group that refuses switching off stays on.
    if (fields.isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      // Switching off the last one on is undone here, so the comparison below sees no change and
      // no event is raised.
      fields.isOn = true;
      // The others go off, with their events, before this toggle raises its own.
      group->NotifyToggleOn(*this, notify);
    }
  }
  if (fields.isOn == before) return;
  ShowState();
  if (notify) onValueChanged.Invoke(fields.isOn);
}

void Toggle::ShowState() {
  if (Graphic* g = fields.graphic.Get()) {
    // Changes the alpha alone and keeps the graphic's colour.
    Color tint = g->Tint();
    tint.a = fields.isOn ? 1.0f : 0.0f;
    g->Tint(tint);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) IsOn(!fields.isOn);
}

void Toggle::OnSubmit(BaseEventData& eventData) {
  if (!IsInteractable()) return;
  eventData.Use();
  IsOn(!fields.isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = fields.group.Get()) {
    group->RegisterToggle(*this);
    if (fields.isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
  }
  ShowState();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = fields.group.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::CopyEditorFields(const Component& source) {
  Selectable::CopyEditorFields(source);
  const auto& other = static_cast<const Toggle&>(source);
  // Copies the group reference without registering; OnEnable does that.
  fields = other.fields;
  onValueChanged = other.onValueChanged;
}

}  // namespace engine
