#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Framebuffer.h"
#include "engine/render3d/CameraView.h"
#include "engine/render3d/MeshRasterizer.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class Texture;

// The 3D scene of one runtime context (a slot of its store, made on first use): the enabled
// cameras, lights, mesh renderers and particle systems, and the ambient light.
//
// The screen renderer calls it in frame phase 7, before it decides whether to redraw: PrepareFrame
// collects what the scene would draw (every mesh with its placement, colour and shading, the
// lights, the particles) and compares it with what was drawn last. Cameras with a target texture
// render into it when what they see changed; the screen's cameras are drawn by DrawScreen, under
// the canvases, and PrepareFrame tells the screen renderer when their picture changed, so that a
// still scene costs one comparison a frame and no drawing.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The current context's scene renderer, made on first use.
  static SceneRenderer& Get();
  // The current context's scene renderer, or null when none was made.
  static SceneRenderer* Find();

  // Components register while they are enabled.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

  // The light that reaches every surface from all around (dark grey by default).
  Color AmbientLight() const { return ambient_; }
  void AmbientLight(Color color) { ambient_ = color; }

  // Collects this frame's scene, renders the cameras with target textures whose picture changed,
  // and tells whether the screen's cameras would draw something other than they drew last.
  bool PrepareFrame();
  // Draws the screen's cameras into the screen image in order of depth, from the scene the last
  // PrepareFrame collected; a screen without cameras is left as it is.
  void DrawScreen(Framebuffer& screen);
  // Whether DrawScreen will paint every pixel of a screen of this size (its first camera clears
  // with a colour), so that the screen needs no clearing of its own.
  bool FillsScreen(int width, int height) const;
  // Renders a camera (enabled or not) into its target texture now; without one, nothing.
  void RenderCamera(Camera& camera);

 private:
  struct MeshItem {
    std::shared_ptr<const Mesh> mesh;
    std::uint64_t meshVersion = 0;
    Matrix4x4 localToWorld;
    Color color;
    ShadingMode shading = ShadingMode::Lambert;
    bool operator==(const MeshItem& o) const;
  };
  // A particle as it is drawn: a camera-facing square showing part of a texture.
  struct SpriteItem {
    Vector3 position;
    float size = 0;
    Color color;
    std::shared_ptr<const Texture> texture;
    Rect uv;
    bool operator==(const SpriteItem& o) const = default;
  };
  struct Scene {
    std::vector<MeshItem> meshes;
    SceneLighting lighting;
    std::vector<SpriteItem> sprites;
    bool operator==(const Scene& o) const;
  };
  // What decides a camera's picture besides the scene.
  struct CameraState {
    CameraView view;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    bool operator==(const CameraState& o) const;
  };
  struct TargetRecord {
    Ref<Camera> camera;
    std::shared_ptr<RenderTexture> target;
    std::uint64_t sceneVersion = 0;
    CameraState state;
  };

  // Collects the scene and counts a change of it.
  void CollectScene();
  static CameraState StateOf(const Camera& camera);
  // The enabled cameras that draw on the screen (or only those with a target), by depth.
  std::vector<Camera*> Cameras(bool withTarget) const;
  void Draw(const CameraState& state, Framebuffer& color, std::vector<float>& depth);
  void RenderTarget(Camera& camera);
  const std::shared_ptr<Texture>& ParticleTexture();

  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<MeshRenderer>> renderers_;
  std::vector<Ref<ParticleSystem>> particleSystems_;
  Color ambient_{0.25f, 0.25f, 0.25f, 1};

  // What the last collection found, and the lists the next one fills.
  Scene scene_;
  Scene collected_;
  std::uint64_t sceneVersion_ = 0;
  // What the screen showed when last drawn.
  std::vector<CameraState> screenStates_;
  std::uint64_t screenSceneVersion_ = 0;
  bool screenDrawn_ = false;
  std::vector<float> screenDepth_;
  std::vector<TargetRecord> targets_;
  std::shared_ptr<Texture> particleTexture_;
};

}  // namespace engine
