#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "platform/pose/PoseLandmarks.h"

namespace quor {

// An element of the skeleton overlay: shown or hidden as a whole (its object's activity), drawn
// mirrored or rotated as the camera picture is shown, inside the rectangle of the overlay's root.
class HierarchicalAnnotation : public engine::Component {
 public:
  struct AnnotationFields {
    bool isMirrored = false;
    // 0, 90, 180 or 270 degrees.
    int rotationAngle = 0;
  };
  AnnotationFields annotation;

  // NOLINTBEGIN(readability-identifier-naming): the annotation's properties keep the system's names.
  bool isMirrored() const { return annotation.isMirrored; }
  virtual void isMirrored(bool value) { annotation.isMirrored = value; }
  int rotationAngle() const { return annotation.rotationAngle; }
  virtual void rotationAngle(int value) { annotation.rotationAngle = value; }
  // NOLINTEND(readability-identifier-naming)

  // Shows or hides the element.
  void SetActive(bool active);
  // Shows the element when the target is present and hides it otherwise; returns whether shown.
  bool ActivateFor(const void* target);
  bool isActiveInHierarchy() const;  // NOLINT(readability-identifier-naming)
  // The drawing rectangle: the rect of the overlay's root element (the outermost annotation above),
  // in its own coordinates, which every element of the overlay shares.
  engine::Rect GetAnnotationLayerRect() const;

  // Where a normalized landmark lands in the rectangle for a rotation and mirror flag.
  static engine::Vector3 GetScreenPosition(const engine::Rect& rect, const platform::NormalizedLandmark& landmark,
                                           int rotationAngle, bool isMirrored);

  void CopyEditorFields(const engine::Component& source) override;
};

}  // namespace quor
