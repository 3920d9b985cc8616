/*
 * Turns pointer and focus events into one selection state and fades the target graphic's tint
 * towards that state's colour. The event handlers mostly just set flags, and CurrentSelectionState
 * works the state out from them whenever it is asked. ApplyState runs on enable and in each late
 * update, and compares that state with the one applied last to start or continue a fade. While
 * applied_ is false, the next pass jumps to the colour and does not report a change.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Interactable(bool value) { selectableFields.interactable = value; }

void Selectable::TargetGraphic(Graphic* graphic) {
  selectableFields.targetGraphic = graphic;
  // The next ApplyState then puts the current colour on the new graphic at once, where a fade
  // would start from whatever tint it had.
  applied_ = false;
}

bool Selectable::IsInteractable() const {
  return IsAlive() && IsActiveAndEnabled() && selectableFields.interactable &&
         CanvasGroup::AllowsInteraction(GetSceneObject());
}

SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order of the tests is the priority: a control that was tapped and is still hovered has
  // both flags below set and shows Selected.
  if (IsPressed()) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(&GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Select();
}

// Not guarded by IsInteractable, so a control disabled during a press does not keep the press.
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }

void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

void Selectable::CopyEditorFields(const Component& source) {
  selectableFields = static_cast<const Selectable&>(source).selectableFields;
}

void Selectable::OnCreate() {
  if (!selectableFields.targetGraphic) selectableFields.targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  // A control that goes away forgets the pointer and the focus, and shows its normal look again
  // when it comes back; the event system drops a selected object that went inactive.
  pointerDown_ = false;
  pointerInside_ = false;
  if (hasSelection_) {
    hasSelection_ = false;
    EventSystem* system = EventSystem::Current();
    // The focus may already have moved to another object, which must keep it.
    if (system && system->CurrentSelectedGameObject() == &GetSceneObject()) system->SetSelectedGameObject(nullptr);
  }
  if (Graphic* g = TargetGraphic(); g && selectableFields.transition == SelectableTransition::ColorTint)
    g->Tint(selectableFields.colors.normalColor * selectableFields.colors.colorMultiplier);
  applied_ = false;
}

void Selectable::OnLateUpdate() { ApplyState(false); }

void Selectable::ApplyState(bool instant) {
  SelectionState state = CurrentSelectionState();
  bool changed = !applied_ || state != appliedState_;
  Graphic* graphic = TargetGraphic();
  if (changed && graphic && selectableFields.transition == SelectableTransition::ColorTint) {
    const ColorBlock& c = selectableFields.colors;
    Color target = c.normalColor;
    switch (state) {
      case SelectionState::Normal: target = c.normalColor; break;
      case SelectionState::Highlighted: target = c.highlightedColor; break;
      case SelectionState::Pressed: target = c.pressedColor; break;
      case SelectionState::Selected: target = c.selectedColor; break;
      case SelectionState::Disabled: target = c.disabledColor; break;
    }
    // Starting from the tint now showing keeps an interrupted fade from jumping.
    fadeFrom_ = graphic->Tint();
    fadeTo_ = target * c.colorMultiplier;
    fadeElapsed_ = 0;
    if (instant || !applied_) fadeFrom_ = fadeTo_;
  }
  // Must be read before the two assignments below, which would make it false for every change.
  bool stateChanged = applied_ && state != appliedState_;
  applied_ = true;
  appliedState_ = state;
  if (graphic && selectableFields.transition == SelectableTransition::ColorTint) {
    float duration = selectableFields.colors.fadeDuration;
    // The frame that starts a fade already advances it: with a duration of 0.1 and frames of
    // 0.025, t runs 0.25, 0.5, 0.75, 1.
    if (!instant) fadeElapsed_ += Time::UnscaledDeltaTime();
    // Written so that a NaN duration lands on the target at once.
    float t = duration > 0 ? fadeElapsed_ / duration : 1;
    graphic->Tint(t >= 1 ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t));
  }
  if (stateChanged) OnSelectionStateChanged(state);
}

}  // namespace engine
