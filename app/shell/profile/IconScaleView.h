#pragma once

#include "app/foundation/profile/Icon.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// The view of one icon of the ring: it grows to full size when selected and shrinks with the
// distance from the selected icon, easing towards the size its flags ask for.
class IconScaleView : public engine::Component {
 public:
  struct Fields {
    engine::Ref<Icon> icon;
    float scaled = 1.0f;     // the selected icon
    float primary = 0.78f;   // one place away
    float secondary = 0.6f;  // two places away
    float tertiary = 0.45f;  // three places away
    float other = 0.35f;     // the rest of the ring
    float easing = 12.0f;    // share of the way covered per second (exponential)
  };
  Fields fields;
  ENGINE_COPY_FIELDS(IconScaleView, fields)

  // The size the icon's flags ask for (the largest flag wins).
  float TargetScale() const;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace quor
