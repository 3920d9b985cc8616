/*
 * Keeps a colour image and a depth buffer of one size for a camera to draw into, and hands the
 * picture on as textures. Create checks the size before anything is allocated; after each draw,
 * Rendered copies the new pixels into the texture that Texture() made, if there is one.
 */
#include "engine/render3d/RenderTexture.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/graphics/Texture.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
  // The product is taken in 64 bits, so two large sides cannot overflow int before the comparison.
  if (width < 1 || height < 1 || width > Texture::MaxSide || height > Texture::MaxSide ||
      std::int64_t{width} * height > Texture::MaxPixels)
    throw ArgumentException(
        fmt::format("A render texture of {} x {} pixels is refused: each side must be 1 to {}, and {} pixels in all "
                    "at most.",
                    width, height, Texture::MaxSide, Texture::MaxPixels));
  return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, std::move(name)));
}

// Depth starts at 1, the far plane.
RenderTexture::RenderTexture(int width, int height, std::string name)
    : color_(width, height),
      depth_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1.0f),
      name_(std::move(name)) {}

std::shared_ptr<Texture> RenderTexture::ToTexture() const {
  auto texture = color_.ToTexture();
  texture->Name(name_);
  return texture;
}

const std::shared_ptr<Texture>& RenderTexture::Texture() {
  if (!shown_) shown_ = ToTexture();
  return shown_;
}

void RenderTexture::Rendered() {
  if (!shown_) return;
  // A shown texture that its user destroyed is made afresh when it is asked for again.
  if (shown_->IsDestroyed()) {
    shown_.reset();
    return;
  }
  shown_->SetPixels(color_.StraightPixels());
}

}  // namespace engine
