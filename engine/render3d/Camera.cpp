/*
 * Checks and stores a camera's settings, and derives from them and the object's transform the view
 * used for projecting points. View() is rebuilt on every call, so a moved object or a changed
 * setting takes effect at the next call. Enabling and disabling add the camera to the
 * SceneRenderer and remove it.
 */
#include "engine/render3d/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RedrawRequest.h"
#include "engine/render3d/RenderTexture.h"
#include "engine/render3d/SceneRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"

namespace engine {

// The finite test catches what a bound alone lets through: infinity passes `size > 0`, and depth
// has no bound at all. A refused value leaves the field unchanged.
bool Camera::Accept(const char* property, float value, bool valid) const {
  if (std::isfinite(value) && valid) return true;
  Log::Warning("Camera \"{}\" refused the {} {}.", Name(), property, value);
  return false;
}

void Camera::Orthographic(bool value) { fields.orthographic = value; }

void Camera::FieldOfView(float degrees) {
  if (Accept("field of view", degrees, degrees > 0 && degrees < 180)) fields.fieldOfView = degrees;
}

void Camera::OrthographicSize(float size) {
  if (Accept("orthographic size", size, size > 0)) fields.orthographicSize = size;
}

// Checked against the current far plane, so order matters when moving both: from 0.3 and 1000 to
// 2000 and 5000, far must be set first or near is refused.
void Camera::NearClipPlane(float distance) {
  if (Accept("near plane distance", distance, distance > 0 && distance < fields.farClipPlane))
    fields.nearClipPlane = distance;
}

void Camera::FarClipPlane(float distance) {
  if (Accept("far plane distance", distance, distance > fields.nearClipPlane)) fields.farClipPlane = distance;
}

void Camera::Depth(float depth) {
  if (Accept("depth", depth, true)) fields.depth = depth;
}

void Camera::ClearFlags(CameraClearFlags flags) { fields.clearFlags = flags; }

void Camera::BackgroundColor(Color color) { fields.backgroundColor = color; }

void Camera::TargetTexture(std::shared_ptr<RenderTexture> target) { fields.targetTexture = std::move(target); }

int Camera::PixelWidth() const { return fields.targetTexture ? fields.targetTexture->Width() : Screen::Width(); }

int Camera::PixelHeight() const { return fields.targetTexture ? fields.targetTexture->Height() : Screen::Height(); }

float Camera::Aspect() const {
  int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

CameraView Camera::View() const {
  CameraView view;
  const Transform& t = GetTransform();
  view.worldToView = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
  view.orthographic = fields.orthographic;
  // At least one pixel each way, so the aspect below never divides by zero.
  view.width = std::max(PixelWidth(), 1);
  view.height = std::max(PixelHeight(), 1);
  float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
  if (fields.orthographic) {
    view.scaleY = 1 / fields.orthographicSize;
  } else {
    // Scales the view's top edge to 1: at 60 degrees, tan(30) is about 0.577 and scaleY about
    // 1.732. On a 1920 by 1080 picture, scaleX is then about 0.974.
    view.scaleY = 1 / std::tan(fields.fieldOfView * Mathf::Deg2Rad / 2);
  }
  view.scaleX = view.scaleY / aspect;
  view.nearPlane = fields.nearClipPlane;
  view.farPlane = fields.farClipPlane;
  return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return View().WorldToPixel(world); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform& t = GetTransform();
  // Applies the same unit-scale matrix that View() inverts, so the two must change together.
  return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).MultiplyPoint(View().PixelToView(screen));
}

void Camera::Render() {
  if (!fields.targetTexture) {
    RequestRedraw();
    return;
  }
  SceneRenderer::Get().RenderCamera(*this);
}

void Camera::OnEnable() { SceneRenderer::Get().Add(*this); }

void Camera::OnDisable() { SceneRenderer::Get().Remove(*this); }

}  // namespace engine
