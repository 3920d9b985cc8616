#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A UI image: a graphic that may show only part of itself, by a fill amount from 0 (nothing) to 1
// (all of it), as radial timers and progress bars do.
class Image : public Graphic {
 public:
  float FillAmount() const { return imageFields.fillAmount; }
  // Sets the fill amount, clamped to [0, 1] (NaN counts as 0).
  void FillAmount(float amount);

  struct ImageFields {
    float fillAmount = 1;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  ImageFields imageFields;
};

}  // namespace engine
