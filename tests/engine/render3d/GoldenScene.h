#pragma once

#include <memory>
#include <string>

#include "engine/render3d/Camera.h"
#include "engine/render3d/Light.h"
#include "engine/render3d/MeshFilter.h"
#include "engine/render3d/MeshPrimitives.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/render3d/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

// Scene helpers shared by the 3D tests and the renderer benchmark (engine only, no test framework).
namespace render3d_test {

// An object drawing `mesh` at `position` in a colour.
inline engine::MeshRenderer& AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                     engine::Vector3 position, engine::Color color,
                                     engine::ShadingMode shading = engine::ShadingMode::Lambert,
                                     engine::Transform* parent = nullptr) {
  auto& object = engine::CurrentWorld().CreateObject(name, parent);
  object.GetTransform().LocalPosition(position);
  object.AddComponent<engine::MeshFilter>([&](engine::MeshFilter& f) { f.SharedMesh(std::move(mesh)); });
  return object.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
    r.GetMaterial().SetColor("_Color", color);
    r.Shading(shading);
  });
}

// A camera at `position` turned by Euler angles in degrees.
inline engine::Camera& AddCamera(const std::string& name, engine::Vector3 position, engine::Vector3 euler) {
  auto& object = engine::CurrentWorld().CreateObject(name);
  object.GetTransform().LocalPosition(position);
  object.GetTransform().LocalEulerAngles(euler);
  return object.AddComponent<engine::Camera>();
}

inline engine::Light& AddLight(engine::Vector3 euler, engine::Color color = engine::Color::White(),
                               float intensity = 1) {
  auto& object = engine::CurrentWorld().CreateObject("light");
  object.GetTransform().LocalEulerAngles(euler);
  return object.AddComponent<engine::Light>([&](engine::Light& l) {
    l.LightColor(color);
    l.Intensity(intensity);
  });
}

// The scene of the golden picture: a turned box (flat shading) and a sphere (Lambert) on a floor,
// lit from the upper left through a perspective camera that looks down at them, under a canvas
// with a half-transparent bar across the bottom and an opaque badge over the sphere's edge.
struct GoldenScene {
  engine::Camera* camera;
  engine::MeshRenderer* box;
  engine::MeshRenderer* sphere;
  engine::RectTransform* canvas;
};

inline GoldenScene BuildGoldenScene() {
  using namespace engine;
  GoldenScene scene{};
  SceneRenderer::Get().AmbientLight(Color(0.22f, 0.24f, 0.3f, 1));
  scene.camera = &AddCamera("camera", {0, 3, -5.5f}, {28, 0, 0});
  scene.camera->BackgroundColor(Color(0.55f, 0.7f, 0.85f, 1));
  AddLight({60, -40, 0}, Color(1, 0.95f, 0.85f, 1), 1);
  AddMesh("floor", MeshPrimitives::Plane(8, 8), {0, 0, 0}, Color(0.35f, 0.6f, 0.3f, 1));
  scene.box = &AddMesh("box", MeshPrimitives::Box({1.4f, 1.4f, 1.4f}), {-1.1f, 0.7f, 0.4f}, Color(0.9f, 0.45f, 0.2f, 1),
                       ShadingMode::Flat);
  scene.box->GetTransform().LocalEulerAngles({0, 35, 0});
  scene.sphere = &AddMesh("sphere", MeshPrimitives::Sphere(0.75f), {1.1f, 0.75f, 0}, Color(0.3f, 0.5f, 0.95f, 1));

  auto& canvasObject = CurrentWorld().CreateObject<RectTransform>("canvas");
  canvasObject.AddComponent<Canvas>();
  scene.canvas = canvasObject.GetRectTransform();
  // Placed by anchors alone, so the picture keeps its layout at any screen size.
  auto& bar = CreateRect("bar", scene.canvas, {{0, 0}, {1, 0.2f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  bar.GetSceneObject().AddComponent<RawImage>([](RawImage& r) { r.Color(Color(0.1f, 0.1f, 0.12f, 0.6f)); });
  auto& badge = CreateRect("badge", scene.canvas, {{0.64f, 0.56f}, {0.74f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  badge.GetSceneObject().AddComponent<RawImage>([](RawImage& r) { r.Color(Color(1, 0.85f, 0.2f, 1)); });
  return scene;
}

}  // namespace render3d_test
