#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace quor {

// Matches a canvas's scaling to the device: halfway between width and height on a tablet, on the
// height otherwise, so the coding screen keeps its proportions on large screens.
class CanvasScalerMatcher : public engine::Component {
 public:
  // Whether the screen is a tablet: a diagonal over 6.5 inches and sides less than 2 to 1. An
  // unknown density (0 dots per inch) is not a tablet.
  bool IsTablet() const;
  // The diagonal of the canvas rectangle in inches at the screen's density; 0 when it is unknown.
  float DeviceDiagonalSizeInInches() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasScaler> scaler_;
  float width_ = 0;
  float height_ = 0;
};

}  // namespace quor
