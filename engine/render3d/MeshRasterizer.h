#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Framebuffer.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/CameraView.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// The light a frame is drawn with: the ambient light that reaches every surface, and directional
// lights as the way their light travels (a unit vector in world space) with their colour times
// their intensity.
struct SceneLighting {
  struct Directional {
    Vector3 direction;
    Color color;
  };
  Color ambient;
  std::vector<Directional> lights;
};

// The CPU renderer of the 3D scene: draws triangle meshes and camera-facing sprites into a colour
// image and its depth buffer through one camera view.
//
// Each mesh's vertices go to clip space once; whole meshes whose bounds lie outside the view are
// skipped, triangles that face away from the camera are dropped (back-face culling) before
// anything else is done with them, and triangles outside the view are rejected by their corners'
// outcodes. Triangles that cross the near or far plane, or reach far beyond the picture's sides,
// are clipped against those planes; everything else is drawn as it is, the picture's edges
// cropping it. Triangles are filled by exact integer edge functions on a grid of 1/256 pixel with
// a top-left rule, so triangles sharing an edge cover each pixel once: no gaps, no double blends.
// Depth is tested per pixel (nearer wins; equal depths keep what was drawn first), and colours of
// Lambert shading are interpolated with perspective correction.
class MeshRasterizer {
 public:
  // Draws into `color` and `depth` (one value per pixel, rows from the top, as the colour image);
  // both must be of the view's size.
  MeshRasterizer(Framebuffer& color, std::vector<float>& depth, const CameraView& view);

  // Clears what the flags say: the colour to `background` and the depth to the far plane.
  void Clear(CameraClearFlags flags, Color background);
  // Whether any part of a local box (min and max corners) placed by the matrix may be in view.
  bool MayBeVisible(Vector3 boundsMin, Vector3 boundsMax, const Matrix4x4& localToWorld) const;
  // Draws a mesh placed by `localToWorld` in a straight-alpha colour, lit by `lighting`; with an
  // alpha below 1 it is blended over what lies behind it and leaves the depth as it was.
  void DrawMesh(const Mesh& mesh, const Matrix4x4& localToWorld, Color color, ShadingMode shading,
                const SceneLighting& lighting);
  // Draws a square of `size` world units facing the camera, centred on a world point, showing the
  // part `uv` of a texture (0..1, origin at its lower left) sampled bilinearly and multiplied by
  // `tint`; it is blended, hidden where nearer surfaces lie, and leaves the depth as it was.
  void DrawBillboard(Vector3 world, float size, const Texture& texture, Rect uv, Color tint);

 private:
  struct ClipVertex {
    float x, y, z, w, r, g, b;
  };
  struct ScreenVertex {
    float x, y, z, iw, r, g, b;
  };

  void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, std::uint8_t clipCodes);
  ScreenVertex Project(const ClipVertex& v) const;
  template <bool Smooth, bool Blend>
  void FillTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);

  Framebuffer& color_;
  std::vector<float>& depth_;
  CameraView view_;
  int width_, height_;
  // The mesh being drawn: its colour and how it is filled.
  bool smooth_ = false;
  bool blend_ = false;
  float alpha_ = 1;
  std::uint32_t flatColor_ = 0;
  // Per-vertex work of the mesh being drawn, kept between meshes so drawing allocates nothing.
  std::vector<Vector3> viewPositions_;
  std::vector<ClipVertex> clip_;
  std::vector<std::uint8_t> outCodes_;
  std::vector<std::uint8_t> clipCodes_;
};

}  // namespace engine
