/*
 * Pointer clicks and submit events both end in onClick, behind the same IsInteractable test.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  (void)eventData;
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit(BaseEventData& eventData) {
  if (!IsInteractable()) return;
  // Reached only when the button reacts; otherwise the event stays unused.
  eventData.Use();
  onClick.Invoke();
}

void Button::CopyEditorFields(const Component& source) {
  Selectable::CopyEditorFields(source);
  onClick = static_cast<const Button&>(source).onClick;  // the persistent listeners only
}

}  // namespace engine
