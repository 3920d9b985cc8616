#pragma once

#include "app/games/golf/ImageAlphaToggler.h"
#include "engine/ui/Button.h"

namespace quor {

// Dims a button like ImageAlphaToggler and lets it be pressed exactly while it is usable.
class ButtonAlphaToggler : public ImageAlphaToggler {
 public:
  // The image's alpha as the base sets it, and the button interactable exactly when not unable.
  void SetAlphaValue(bool isUnable) override;

 protected:
  // Takes the image and the button of its own object.
  void OnStart() override;

 private:
  engine::Ref<engine::Button> button_;
};

}  // namespace quor
