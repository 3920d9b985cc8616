#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Rect.h"

namespace engine {

// A part of a texture shown as one picture: its rectangle in texture pixels (origin at the lower
// left, as texture coordinates), a pivot as a fraction of that rectangle, how many pixels make one
// unit, and borders in pixels (left, bottom, right, top) that stay unscaled when the sprite is drawn
// sliced. Sprites share their texture; a sprite reads as destroyed when its texture was destroyed.
class Sprite {
 public:
  // Makes a sprite; throws ArgumentException when the texture is null, the rectangle is empty or
  // leaves the texture, the pixels per unit are not positive, or a border is negative or the
  // borders of an axis together exceed the rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<engine::Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100, Vector4 border = {},
                                        std::string name = {});
  // A sprite showing the whole texture, with borders in pixels (left, bottom, right, top).
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<engine::Texture> texture, Vector4 border = {},
                                             std::string name = {});

  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vector4 Border() const { return border_; }
  bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
  const std::string& Name() const { return name_; }
  // The size in pixels.
  Vector2 Size() const { return rect_.Size(); }

  // The rectangle in texture coordinates (0..1).
  Rect OuterUV() const;
  // The rectangle inside the borders, in texture coordinates.
  Rect InnerUV() const;

  bool IsDestroyed() const { return !texture_ || texture_->IsDestroyed(); }

 private:
  Sprite(std::shared_ptr<engine::Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border,
         std::string name);

  std::shared_ptr<engine::Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
  std::string name_;
};

}  // namespace engine
