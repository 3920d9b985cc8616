#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderTrack.h"

namespace engine {

class RectTransform;

// A range between a minimum and a maximum picked with two handles on one track: the low handle
// never passes the high one. A press on a handle grips it; a press on the track moves the nearer
// handle there; when the two handles lie on each other, the first movement of the drag decides which
// one follows. The fill spans between the handles. Changes by the user or by SetValues raise
// onValueChanged with the low and the high value.
class RangeSlider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  // Editor: raised with (low, high) whenever either changes (not by SetValuesWithoutNotify).
  EditorEvent<float, float> onValueChanged;

  float LowValue() const { return fields.lowValue; }
  float HighValue() const { return fields.highValue; }
  // Sets the low value, clamped between the minimum and the high value.
  void LowValue(float value) { Set(value, fields.highValue, Handle::Low, true); }
  // Sets the high value, clamped between the low value and the maximum.
  void HighValue(float value) { Set(fields.lowValue, value, Handle::High, true); }
  // Sets both, each clamped to the range (and put in order when given the wrong way round).
  void SetValues(float low, float high) { Set(low, high, Handle::None, true); }
  void SetValuesWithoutNotify(float low, float high) { Set(low, high, Handle::None, false); }
  float MinValue() const { return fields.minValue; }
  float MaxValue() const { return fields.maxValue; }
  // Sets the limits (put in order); the values are clamped into them, with notification.
  void SetLimits(float minValue, float maxValue);
  bool WholeNumbers() const { return fields.wholeNumbers; }
  void WholeNumbers(bool value);
  SliderDirection Direction() const { return fields.direction; }
  void Direction(SliderDirection direction);
  RectTransform* FillRect() const { return fields.fillRect.Get(); }
  void FillRect(RectTransform* rect);
  RectTransform* LowHandleRect() const { return fields.lowHandleRect.Get(); }
  void LowHandleRect(RectTransform* rect);
  RectTransform* HighHandleRect() const { return fields.highHandleRect.Get(); }
  void HighHandleRect(RectTransform* rect);
  // The values as fractions of the range.
  float NormalizedLowValue() const { return ToFraction(fields.lowValue); }
  float NormalizedHighValue() const { return ToFraction(fields.highValue); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  struct Fields {
    Ref<RectTransform> fillRect;
    Ref<RectTransform> lowHandleRect;
    Ref<RectTransform> highHandleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float lowValue = 0;
    float highValue = 1;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnEnable() override;

 private:
  enum class Handle { None, Low, High, Undecided };

  void Set(float low, float high, Handle moved, bool notify);
  float ClampValue(float value) const;
  float ToFraction(float value) const;
  float FromFraction(float fraction) const;
  RectTransform* TrackRect() const;
  bool GripHandle(RectTransform* handle, const PointerEventData& eventData);
  void MoveActiveHandle(const PointerEventData& eventData);
  void UpdateVisuals();

  Fields fields;
  Handle active_ = Handle::None;
  float gripOffset_ = 0;
};

}  // namespace engine
