#pragma once

#include "engine/scene/Component.h"

namespace quor {

// Shrinks an icon as it moves away in depth, every frame: with z its local depth (relative to its
// parent), the local scale is 1 − z ÷ maxZ on all axes, 0 beyond maxZ (so z = 0 gives 1 and a
// negative z enlarges). maxZ must be positive: a view with another is reported once and left alone.
class IconScaleOnZ : public engine::Component {
 public:
  struct Fields {
    float maxZ = 1;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(IconScaleOnZ, fields)

  // The scale for depth z with this maxZ (maxZ positive).
  static float ScaleAt(float z, float maxZ);

 protected:
  void OnUpdate() override;

 private:
  bool reported_ = false;
};

}  // namespace quor
