#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// What a camera sees, as the renderer and the screen conversions use it. View space is the
// camera's own: x right, y up, z forward (the direction it looks). Clip space follows from it:
// x and y in -w..w cover the picture, z in 0..w lies between the near and far planes (0 at near),
// and w is the view depth for a perspective camera and 1 for an orthographic one. Pixels count
// from the picture's lower-left corner, y up, as screen positions do.
struct CameraView {
  Matrix4x4 worldToView;
  bool orthographic = false;
  // Clip x and y per view unit (perspective: at depth 1).
  float scaleX = 1, scaleY = 1;
  float nearPlane = 0.3f, farPlane = 1000;
  int width = 1, height = 1;

  Vector4 ViewToClip(Vector3 v) const {
    if (orthographic) return {v.x * scaleX, v.y * scaleY, (v.z - nearPlane) / (farPlane - nearPlane), 1};
    return {v.x * scaleX, v.y * scaleY, farPlane * (v.z - nearPlane) / (farPlane - nearPlane), v.z};
  }

  // A world point as a pixel position (x, y) with its view depth (z); a point level with a
  // perspective camera has no picture position and gives the camera's centre.
  Vector3 WorldToPixel(Vector3 world) const {
    Vector3 v = worldToView.MultiplyPoint(world);
    float w = orthographic ? 1 : v.z;
    if (w == 0) return {static_cast<float>(width) / 2, static_cast<float>(height) / 2, v.z};
    return {(v.x * scaleX / w * 0.5f + 0.5f) * static_cast<float>(width),
            (v.y * scaleY / w * 0.5f + 0.5f) * static_cast<float>(height), v.z};
  }

  // The view-space point at pixel (x, y) and view depth z.
  Vector3 PixelToView(Vector3 pixel) const {
    float nx = pixel.x / static_cast<float>(width) * 2 - 1, ny = pixel.y / static_cast<float>(height) * 2 - 1;
    float w = orthographic ? 1 : pixel.z;
    return {nx * w / scaleX, ny * w / scaleY, pixel.z};
  }
};

}  // namespace engine
