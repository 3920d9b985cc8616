#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// A pressable control: a click on its object (or a child without a click handler of its own) raises
// onClick while the button is active, enabled, interactable and allowed by its canvas groups. The
// button takes hits through a graphic on its object, which the scene adds beside it.
class Button : public Component, public IPointerClickHandler {
 public:
  // Editor: raised once per click.
  EditorEvent<> onClick;

  bool Interactable() const { return fields.interactable; }
  void Interactable(bool value) { fields.interactable = value; }

  // Whether a click now would raise onClick.
  bool IsInteractable() const;
  // The pointer released over the button after pressing it: raises onClick when interactable.
  void OnPointerClick(PointerEventData& eventData) override;

  struct Fields {
    bool interactable = true;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  Fields fields;
};

}  // namespace engine
