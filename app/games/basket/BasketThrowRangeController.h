#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// The band inside the power bar that shows the power window of the hoop on the court.
class BasketThrowRangeController : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> topValidPower;  // marker at the top of the bar
  };
  Fields fields;

  // Places the band over the window yTarget ± yBasketOffset of the bar. The bar's bottom (the
  // band's own height) and full height are measured at the first call, before the band moves.
  void SetUp(float yTarget, float yBasketOffset);

  ENGINE_COPY_FIELDS(BasketThrowRangeController, fields)

 private:
  bool measured_ = false;
  float bottom_ = 0;
  float fullHeight_ = 0;
};

}  // namespace quor
