#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// A screen-space canvas: the root of a UI tree whose units are screen pixels divided by the scale
// factor. A root canvas drives its own rect transform: size = screen size / scale factor, local
// scale = scale factor, placed so that world x and y are screen pixels from the lower-left corner.
// Canvases below another canvas are part of that canvas (they add no sorting of their own).
class Canvas : public Component {
 public:
  // Canvases with a higher sorting order lie in front; equal orders keep their enable order.
  int SortingOrder() const { return fields.sortingOrder; }
  void SortingOrder(int order);
  // Canvas units per screen pixel inverted: a factor of 2 makes every unit two pixels.
  float ScaleFactor() const { return fields.scaleFactor; }
  // Sets the factor (non-positive values are refused and keep the old factor) and re-lays out.
  void ScaleFactor(float factor);

  bool IsRootCanvas() const;
  // The top-most canvas among this one and its parents.
  Canvas* RootCanvas() const;

  // Applies the screen size and the scaler of a root canvas to its rect now.
  void Refresh();
  // Runs the layout pass of frame phase 7 now, for every canvas.
  static void ForceUpdateCanvases();

  struct Fields {
    int sortingOrder = 0;
    float scaleFactor = 1;
  };
  ENGINE_COPY_FIELDS(Canvas, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fields fields;
};

}  // namespace engine
