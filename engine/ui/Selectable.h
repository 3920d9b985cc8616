#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The look a control shows, by priority: disabled when it cannot be used, pressed while the
// pointer that pressed it is held over it, selected while it has the keyboard focus, highlighted
// while the pointer hovers it, normal otherwise.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// How a control shows its state on its target graphic.
enum class SelectableTransition { None, ColorTint };

// The tint of each state, multiplied by colorMultiplier, reached over fadeDuration seconds of
// unscaled time (0: at once).
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  bool operator==(const ColorBlock&) const = default;
};

// What every control (button, toggle, slider, scroll bar, input field) shares: whether it can be
// used, which follows its own flag, its object's activity and the canvas groups above it; its
// state from the pointer and the focus; and the colour tint of that state on its target graphic.
// A tap on an interactable control gives it the focus. Without a target graphic set, the control
// takes the graphic on its own object when it is created.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool Interactable() const { return selectableFields.interactable; }
  // Sets whether the control can be used; the look follows in the same frame's late update.
  void Interactable(bool value);
  SelectableTransition Transition() const { return selectableFields.transition; }
  void Transition(SelectableTransition transition) { selectableFields.transition = transition; }
  const ColorBlock& Colors() const { return selectableFields.colors; }
  void Colors(const ColorBlock& colors) { selectableFields.colors = colors; }
  Graphic* TargetGraphic() const { return selectableFields.targetGraphic.Get(); }
  void TargetGraphic(Graphic* graphic);

  // Whether the control can be used now: active and enabled, interactable, and every canvas group
  // above it allows interaction.
  bool IsInteractable() const;
  // The state the control shows from this frame on.
  SelectionState CurrentSelectionState() const;
  // Whether the pointer pressed the control and is still held.
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  // Gives the control the keyboard focus (the current event system's selected object).
  void Select();
  // Whether the control has the keyboard focus.
  bool HasSelection() const { return hasSelection_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  struct SelectableFields {
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // Applies the state's look, fading towards it; subclasses that override it call it.
  void OnLateUpdate() override;
  // Called when the control's state changed (after the tint's target changed).
  virtual void OnSelectionStateChanged(SelectionState state) { (void)state; }

  SelectableFields selectableFields;

 private:
  void ApplyState(bool instant);

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool hasSelection_ = false;
  bool applied_ = false;
  SelectionState appliedState_ = SelectionState::Normal;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
};

}  // namespace engine
