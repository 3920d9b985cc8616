#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderTrack.h"

namespace engine {

class RectTransform;

// A bar with a handle whose length shows how much of the content is in view (Size, a fraction of
// the bar) and whose place shows where (Value, 0 to 1 from the bar's minimum end). Dragging the
// handle moves it, keeping the grip point under the finger; a tap on the bar beside the handle moves
// one handle length towards the tap. NumberOfSteps above 1 makes the value snap to that many
// places. Changes by the user or by Value() raise onValueChanged.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  // Editor: raised with the new value whenever it changes (not by SetValueWithoutNotify).
  EditorEvent<float> onValueChanged;

  float Value() const { return fields.value; }
  // Sets the value, clamped to [0, 1] and snapped to the steps; raises onValueChanged when it changed.
  void Value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return fields.size; }
  // Sets the handle's length as a fraction of the bar, clamped to [0, 1].
  void Size(float size);
  int NumberOfSteps() const { return fields.numberOfSteps; }
  void NumberOfSteps(int steps);
  SliderDirection Direction() const { return fields.direction; }
  void Direction(SliderDirection direction);
  RectTransform* HandleRect() const { return fields.handleRect.Get(); }
  void HandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  struct Fields {
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float value = 0;
    float size = 0.2f;
    int numberOfSteps = 0;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float Snap(float value) const;
  RectTransform* ContainerRect() const;
  void UpdateDrag(const PointerEventData& eventData);
  void UpdateVisuals();

  Fields fields;
  bool dragging_ = false;
  float gripOffset_ = 0;
};

}  // namespace engine
