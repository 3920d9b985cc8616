#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return IsActiveAndEnabled() && fields.interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Button::OnPointerClick(PointerEventData& eventData) {
  (void)eventData;
  if (IsInteractable()) onClick.Invoke();
}

void Button::CopyEditorFields(const Component& source) {
  const auto& other = static_cast<const Button&>(source);
  fields = other.fields;
  onClick = other.onClick;  // the persistent listeners only
}

}  // namespace engine
