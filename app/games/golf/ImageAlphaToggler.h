#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// Dims a control's image to half opacity while the control cannot be used, keeping its colour.
class ImageAlphaToggler : public engine::Component {
 public:
  // Alpha 0.5 when `isUnable`, 1 otherwise.
  virtual void SetAlphaValue(bool isUnable);

 protected:
  // Takes the image of its own object.
  void OnStart() override;

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace quor
