#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// A UI graphic that shows a texture directly, or the part of it that the uv rect selects (0..1 with
// the origin at the texture's lower left); without a texture it is a plain quad of its colour.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<engine::Texture>& Texture() const { return rawFields.texture; }
  void Texture(std::shared_ptr<engine::Texture> texture);
  Rect UvRect() const { return rawFields.uvRect; }
  void UvRect(Rect uv);

  // Draws the texture over the rect, tinted by the colour; a destroyed texture draws nothing.
  void Draw(DrawContext& context) const override;

  struct RawFields {
    std::shared_ptr<engine::Texture> texture;
    Rect uvRect{0, 0, 1, 1};
  };
  void CopyEditorFields(const Component& source) override;

 private:
  RawFields rawFields;
};

}  // namespace engine
