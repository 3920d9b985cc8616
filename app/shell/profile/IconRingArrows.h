#pragma once

#include "app/shell/profile/IconsCarouselController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// The arrows beside the icon ring: each press moves the selection one icon round the ring, past
// the last icon to the first and back.
class IconRingArrows : public engine::Component {
 public:
  struct Fields {
    engine::Ref<IconsCarouselController> carousel;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(IconRingArrows, fields)

  // Scrolls to the icon before or after the list's current one, round the ring.
  void Previous() { Step(-1); }
  void Next() { Step(1); }

 private:
  void Step(int by);
};

}  // namespace quor
