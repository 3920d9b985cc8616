#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render3d/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

// What a camera does with its picture before it draws: fill it with the background colour (and
// clear the depth), clear only the depth (drawing over what cameras of lower depth drew), or
// nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the 3D scene from the object's position along its forward axis (+z), up along its up
// axis; the object's scale does not change the view. Cameras without a target texture draw on the
// screen, under every canvas, in order of their depth (lower first, ties in enable order); cameras
// with one render into it instead, before the screen is drawn, whenever what they see changed.
class Camera : public Component {
 public:
  bool Orthographic() const { return fields.orthographic; }
  void Orthographic(bool value);
  // The vertical angle of view of a perspective camera in degrees, in (0, 180).
  float FieldOfView() const { return fields.fieldOfView; }
  void FieldOfView(float degrees);
  // Half the height of an orthographic camera's view in world units, above 0.
  float OrthographicSize() const { return fields.orthographicSize; }
  void OrthographicSize(float size);
  // The distances of the near and far planes; near is above 0 and far beyond near.
  float NearClipPlane() const { return fields.nearClipPlane; }
  void NearClipPlane(float distance);
  float FarClipPlane() const { return fields.farClipPlane; }
  void FarClipPlane(float distance);
  // The drawing order among cameras: higher depths draw later, over lower ones.
  float Depth() const { return fields.depth; }
  void Depth(float depth);
  CameraClearFlags ClearFlags() const { return fields.clearFlags; }
  void ClearFlags(CameraClearFlags flags);
  Color BackgroundColor() const { return fields.backgroundColor; }
  void BackgroundColor(Color color);
  // The texture the camera renders into, or null for the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return fields.targetTexture; }
  void TargetTexture(std::shared_ptr<RenderTexture> target);

  // The size in pixels of what the camera draws: its target's, or the screen's.
  int PixelWidth() const;
  int PixelHeight() const;
  // Width over height of the picture.
  float Aspect() const;

  // A world point as a screen position in pixels from the lower-left corner of the picture, with
  // its depth in world units in front of the camera as z.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point at a screen position (x, y in pixels) lying z world units in front of the
  // camera; the inverse of WorldToScreenPoint.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // Renders the camera now into its target texture. A camera without one draws on the screen
  // with every frame, so for it this only has the next frame redrawn.
  void Render();

  // The view the renderer draws with, at the picture size.
  CameraView View() const;

  struct Fields {
    bool orthographic = false;
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.12f, 0.14f, 0.18f, 1};
    std::shared_ptr<RenderTexture> targetTexture;
  };
  ENGINE_COPY_FIELDS(Camera, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Refuses a value that is not finite or breaks its bound with a warning naming the property.
  bool Accept(const char* property, float value, bool valid) const;

  Fields fields;
};

}  // namespace engine
