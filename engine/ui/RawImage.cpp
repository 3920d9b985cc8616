/*
 * Paints the element's rectangle as one quad, textured or plain, after mapping its local corners
 * through the world matrix. Both setters go through SetVisual.
 */
#include "engine/ui/RawImage.h"

#include "engine/graphics/Texture.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ScreenMapping.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Texture(std::shared_ptr<engine::Texture> texture) { SetVisual(rawFields.texture, std::move(texture)); }

void RawImage::UvRect(Rect uv) { SetVisual(rawFields.uvRect, uv); }

void RawImage::Draw(DrawContext& context) const {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Rect rect = rt->GetRect();
  // Negating the comparison makes a NaN width or height end the draw too; `width <= 0` would let
  // NaN through.
  if (!(rect.width > 0 && rect.height > 0)) return;
  auto corners = ScreenMapping(rt->LocalToWorldMatrix()).Quad(rect);
  if (!rawFields.texture) {
    context.FillQuad(corners, DrawColor());
  } else if (!rawFields.texture->IsDestroyed()) {
    context.DrawTexturedQuad(corners, *rawFields.texture, rawFields.uvRect, DrawColor());
  }
}

void RawImage::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  // The copy shares the source's texture through the shared_ptr. `source` must really be a
  // RawImage, since the cast is unchecked.
  rawFields = static_cast<const RawImage&>(source).rawFields;
}

}  // namespace engine
