#pragma once

#include <array>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/CoverageMask.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// The drawing operations a graphic uses to draw itself. Every position is in screen pixels with the
// origin at the lower-left corner and y pointing up, as the rect transforms' world corners and the
// pointer events use. Colours are straight (not premultiplied) alpha; the context multiplies them
// by the alpha of the canvas groups above the graphic and clips to the rect masks above it.
class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // A quad given by its corners in the order of RectTransform::GetWorldCorners (lower left, upper
  // left, upper right, lower right), filled with one colour.
  virtual void FillQuad(const std::array<Vector2, 4>& corners, Color color) = 0;
  // The same quad showing the part `uv` of the texture (0..1, origin at the texture's lower left),
  // sampled bilinearly and multiplied by `tint`.
  virtual void DrawTexturedQuad(const std::array<Vector2, 4>& corners, const Texture& texture, Rect uv, Color tint) = 0;
  // A coverage mask whose upper-left pixel lies at `topLeft`, one mask pixel per screen pixel.
  virtual void DrawMask(Vector2 topLeft, const CoverageMask& mask, Color color) = 0;
  // A polyline through `points` with the given width in pixels, closed back to the first point
  // when asked.
  virtual void DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed) = 0;
  // A simple polygon (convex or not, nonzero winding) filled with one colour, such as a disc.
  virtual void FillPolygon(std::span<const Vector2> points, Color color) = 0;
  // The part inside the polygon `points` of the textured quad that DrawTexturedQuad would draw with
  // the same corners, texture, uv and tint, drawn in one pass so that no seam shows where pieces of
  // a shape meet (radial fills).
  virtual void DrawTexturedPolygon(std::span<const Vector2> points, const std::array<Vector2, 4>& corners,
                                   const Texture& texture, Rect uv, Color tint) = 0;
};

}  // namespace engine
