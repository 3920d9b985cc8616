/*
 * Chooses a canvas's scaling once at start from the physical size and shape of its rectangle.
 * OnStart stores the rectangle's size, IsTablet turns it into a diagonal and a side ratio, and the
 * answer sets the scaler. Until OnStart has run, both sides are 0 and the device counts as no
 * tablet.
 */
#include "app/coding/widgets/CanvasScalerMatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace quor {

void CanvasScalerMatcher::OnCreate() {
  canvas_ = GetComponent<engine::Canvas>();
  scaler_ = GetComponent<engine::CanvasScaler>();
}

void CanvasScalerMatcher::OnStart() {
  if (const auto* rect = GetSceneObject().GetRectTransform()) {
    width_ = rect->GetRect().width;
    height_ = rect->GetRect().height;
  }
  if (scaler_) scaler_->MatchWidthOrHeight(IsTablet() ? 0.5f : 1.0f);
}

float CanvasScalerMatcher::DeviceDiagonalSizeInInches() const {
  const float dpi = engine::Screen::Dpi();
  // A density the platform cannot tell gives no size rather than a division by zero.
  if (!(dpi > 0)) return 0;
  const float w = width_ / dpi;
  const float h = height_ / dpi;
  return std::sqrt(w * w + h * h);
}

bool CanvasScalerMatcher::IsTablet() const {
  const float shorter = std::min(width_, height_);
  if (!(shorter > 0)) return false;
  // For example, 2048 by 1536 at 264 dots per inch gives about 9.7 inches and a ratio of 1.33, so
  // a tablet.
  return DeviceDiagonalSizeInInches() > 6.5f && std::max(width_, height_) / shorter < 2.0f;
}

}  // namespace quor
