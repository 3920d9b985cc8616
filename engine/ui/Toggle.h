#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a tap (or Enter while it has the focus) flips it while it is interactable. Its
// graphic (the check mark) is shown while it is on, through the graphic's tint alpha. In a toggle
// group at most one toggle is on, and unless the group allows switching off, tapping the toggle that
// is on leaves it on. Changes by the user or by IsOn() raise onValueChanged with the new state.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  // Editor: raised with the new state whenever it changes (not by SetIsOnWithoutNotify).
  EditorEvent<bool> onValueChanged;

  bool IsOn() const { return fields.isOn; }
  // Sets the state, subject to the group's rules; raises onValueChanged when it changed.
  void IsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Graphic* CheckGraphic() const { return fields.graphic.Get(); }
  void CheckGraphic(Graphic* graphic);
  ToggleGroup* Group() const { return fields.group.Get(); }
  // Moves the toggle into a group (null: none); a toggle that is on turns the group's others off.
  void Group(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

  struct Fields {
    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;

  void Set(bool value, bool notify);
  void ShowState();

  Fields fields;
};

}  // namespace engine
