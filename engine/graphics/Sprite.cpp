/*
 * Describes a rectangle of a shared texture and converts it from pixels to texture coordinates.
 * Both factories end in Create, which does the validation before the private constructor stores
 * the values, so the UV methods divide without checks of their own. Those methods read the
 * texture's size at each call, which still works once the texture is destroyed because its size
 * outlives its pixels.
 */
#include "engine/graphics/Sprite.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Exceptions.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<engine::Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
  if (!texture) throw ArgumentNullException(fmt::format("The sprite \"{}\" needs a texture.", name));
  auto w = static_cast<float>(texture->Width());
  auto h = static_cast<float>(texture->Height());
  // Each test is written so that NaN fails it.
  if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.XMax() <= w && rect.YMax() <= h))
    throw ArgumentException(
        fmt::format("The sprite \"{}\" rectangle ({}, {}, {} x {}) does not lie inside its {} x {} texture.", name,
                    rect.x, rect.y, rect.width, rect.height, w, h));
  // Infinity passes the comparison, so it needs a test of its own.
  if (!(pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)))
    throw ArgumentException(
        fmt::format("The sprite \"{}\" needs positive pixels per unit, not {}.", name, pixelsPerUnit));
  // Borders may meet: 4 and 6 on a width of 10 pass and leave InnerUV a width of 0.
  if (!(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 && border.x + border.z <= rect.width &&
        border.y + border.w <= rect.height))
    throw ArgumentException(fmt::format("The sprite \"{}\" borders ({}, {}, {}, {}) do not fit its {} x {} rectangle.",
                                        name, border.x, border.y, border.z, border.w, rect.width, rect.height));
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name)));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<engine::Texture> texture, Vector4 border,
                                            std::string name) {
  // Tested here as well because the size is read before Create gets to make the same check.
  if (!texture) throw ArgumentNullException(fmt::format("The sprite \"{}\" needs a texture.", name));
  Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  return Create(std::move(texture), whole, {0.5f, 0.5f}, 100, border, std::move(name));
}

Sprite::Sprite(std::shared_ptr<engine::Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border),
      name_(std::move(name)) {}

Rect Sprite::OuterUV() const {
  auto w = static_cast<float>(texture_->Width());
  auto h = static_cast<float>(texture_->Height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Rect Sprite::InnerUV() const {
  auto w = static_cast<float>(texture_->Width());
  auto h = static_cast<float>(texture_->Height());
  // With a 64 pixel wide texture, x 16, width 32 and borders of 8 left and right, u starts at 24 /
  // 64 = 0.375 and spans 16 / 64 = 0.25.
  return {(rect_.x + border_.x) / w, (rect_.y + border_.y) / h, (rect_.width - border_.x - border_.z) / w,
          (rect_.height - border_.y - border_.w) / h};
}

}  // namespace engine
