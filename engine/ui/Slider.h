#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderTrack.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, picked by dragging a handle along a track or tapping the
// track. The fill rect spans from the minimum end to the value and the handle sits at the value,
// both anchored inside their parents (the track); a tap beside the handle jumps to the tap, a drag
// of the handle keeps the grip point under the finger. Changes by the user or by Value() raise
// onValueChanged with the new value; SetValueWithoutNotify raises nothing.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  // Editor: raised with the new value whenever it changes (not by SetValueWithoutNotify).
  EditorEvent<float> onValueChanged;

  float Value() const { return fields.value; }
  // Sets the value, clamped to the range and rounded when whole numbers are on; raises
  // onValueChanged when it changed.
  void Value(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float NormalizedValue() const;
  void NormalizedValue(float fraction);
  float MinValue() const { return fields.minValue; }
  // Changing a limit keeps the value inside the range, raising onValueChanged when it moves.
  void MinValue(float value);
  float MaxValue() const { return fields.maxValue; }
  void MaxValue(float value);
  bool WholeNumbers() const { return fields.wholeNumbers; }
  void WholeNumbers(bool value);
  SliderDirection Direction() const { return fields.direction; }
  void Direction(SliderDirection direction);
  RectTransform* FillRect() const { return fields.fillRect.Get(); }
  void FillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return fields.handleRect.Get(); }
  void HandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  // A slider follows the finger from its first movement, without the drag threshold.
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  struct Fields {
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  // The rect the pointer moves along: the handle's parent, else the fill's parent, else the slider.
  RectTransform* TrackRect() const;
  void UpdateDrag(const PointerEventData& eventData);
  void UpdateVisuals();

  Fields fields;
  float gripOffset_ = 0;  // where the handle was gripped, from its centre along the axis
};

}  // namespace engine
