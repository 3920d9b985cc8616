#pragma once

#include "app/foundation/binding/BindableComponentBase.h"

namespace quor {

// The lives left in a basket game, shown by the scene's hearts.
class BasketLifeController : public Lumard::Binding::BindableComponentBase {
 public:
  int LifeLeft() const { return lifeLeft_; }
  void LifeLeft(int value) { SetProperty(lifeLeft_, value, "LifeLeft"); }

  ENGINE_DESCRIBED(BasketLifeController)

 private:
  int lifeLeft_ = 3;
};

}  // namespace quor
