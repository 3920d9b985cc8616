/*
 * Caches the image at start and rewrites only the alpha of its current colour; without an image it
 * does nothing.
 */
#include "app/games/golf/ImageAlphaToggler.h"

namespace quor {

void ImageAlphaToggler::OnStart() { image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }

void ImageAlphaToggler::SetAlphaValue(bool isUnable) {
  engine::Image* image = image_.Get();
  if (!image) return;
  engine::Color color = image->Color();
  color.a = isUnable ? 0.5f : 1.0f;
  image->Color(color);
}

}  // namespace quor
