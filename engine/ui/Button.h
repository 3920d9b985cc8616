#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control: a click on its object (or a child without a click handler of its own) raises
// onClick while the button is interactable (Selectable::IsInteractable), and so does Enter while it
// has the focus. The button takes hits through a graphic on its object, which the scene adds beside
// it, and tints its target graphic by its state.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  // Editor: raised once per click.
  EditorEvent<> onClick;

  // The pointer released over the button after pressing it: raises onClick when interactable.
  void OnPointerClick(PointerEventData& eventData) override;
  // Enter while the button has the focus: raises onClick when interactable.
  void OnSubmit(BaseEventData& eventData) override;

  void CopyEditorFields(const Component& source) override;
};

}  // namespace engine
