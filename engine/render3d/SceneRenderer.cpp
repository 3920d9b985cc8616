/*
 * Gathers the active meshes, lights and particles into a flat snapshot, numbers its changes, and
 * draws it through MeshRasterizer for one camera at a time. PrepareFrame has to come first in a
 * frame: it collects the snapshot, redraws outdated target textures and reports whether the screen
 * is stale, and DrawScreen then draws that same snapshot without collecting again. What was drawn
 * is remembered as a scene version plus camera state, separately for the screen and for each
 * target, so one can be current while another is not.
 */
#include "engine/render3d/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RuntimeContext.h"
#include "engine/graphics/Texture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/Light.h"
#include "engine/render3d/MeshFilter.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/render3d/RenderTexture.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Compares the elements by value, a NaN equalling a NaN: a matrix that holds one (a degenerate
// transform) is the same matrix the next frame, and must not make the renderer draw again.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      const float x = a.m[column][row], y = b.m[column][row];
      if (!(x == y || (std::isnan(x) && std::isnan(y)))) return false;
    }
  return true;
}

// Removes the item before appending it, so adding twice leaves one entry, now at the end of the
// list. References that no longer resolve are dropped in the same pass.
template <class T>
void AddTo(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
  list.emplace_back(item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

float ViewDepth(const CameraView& view, Vector3 world) { return view.worldToView.MultiplyPoint(world).z; }

}  // namespace

// The mesh is compared by pointer, which stays the same when its geometry is edited in place; the
// version taken at collection reveals such an edit.
bool SceneRenderer::MeshItem::operator==(const MeshItem& o) const {
  return mesh == o.mesh && meshVersion == o.meshVersion && SameMatrix(localToWorld, o.localToWorld) &&
         color == o.color && shading == o.shading;
}

bool SceneRenderer::Scene::operator==(const Scene& o) const {
  // The light counts must match before the loop below, which indexes both lists by the same i.
  if (!(meshes == o.meshes && sprites == o.sprites && lighting.ambient == o.lighting.ambient &&
        lighting.lights.size() == o.lighting.lights.size()))
    return false;
  for (std::size_t i = 0; i < lighting.lights.size(); ++i)
    if (!(lighting.lights[i].direction == o.lighting.lights[i].direction &&
          lighting.lights[i].color == o.lighting.lights[i].color))
      return false;
  return true;
}

bool SceneRenderer::CameraState::operator==(const CameraState& o) const {
  return SameMatrix(view.worldToView, o.view.worldToView) && view.orthographic == o.view.orthographic &&
         view.scaleX == o.view.scaleX && view.scaleY == o.view.scaleY && view.nearPlane == o.view.nearPlane &&
         view.farPlane == o.view.farPlane && view.width == o.view.width && view.height == o.view.height &&
         clearFlags == o.clearFlags && background == o.background;
}

SceneRenderer& SceneRenderer::Get() { return RuntimeContext::Current().Store().Get<SceneRenderer>(); }

SceneRenderer* SceneRenderer::Find() {
  RuntimeContext* context = RuntimeContext::TryCurrent();
  return context ? context->Store().Find<SceneRenderer>() : nullptr;
}

void SceneRenderer::Add(Camera& camera) { AddTo(cameras_, camera); }
void SceneRenderer::Remove(Camera& camera) { RemoveFrom(cameras_, camera); }
void SceneRenderer::Add(Light& light) { AddTo(lights_, light); }
void SceneRenderer::Remove(Light& light) { RemoveFrom(lights_, light); }
void SceneRenderer::Add(MeshRenderer& renderer) { AddTo(renderers_, renderer); }
void SceneRenderer::Remove(MeshRenderer& renderer) { RemoveFrom(renderers_, renderer); }
void SceneRenderer::Add(ParticleSystem& system) { AddTo(particleSystems_, system); }
void SceneRenderer::Remove(ParticleSystem& system) { RemoveFrom(particleSystems_, system); }

// Builds the whole scene anew and keeps it only if it differs from scene_. Order counts in the
// comparison, so a renderer that is disabled and enabled again between two others moves to the end
// and makes a new version.
void SceneRenderer::CollectScene() {
  // Collected into the spare scene, whose lists keep their memory from frame to frame.
  Scene& scene = collected_;
  scene.meshes.clear();
  scene.lighting.lights.clear();
  scene.sprites.clear();
  for (const auto& ref : renderers_) {
    MeshRenderer* renderer = ref.Get();
    if (!renderer || !renderer->IsActiveAndEnabled()) continue;
    auto* filter = renderer->GetComponent<MeshFilter>();
    // A renderer with nothing to draw is left out altogether, so moving or recolouring it does not
    // count as a change of the scene.
    if (!filter || !filter->SharedMesh() || filter->SharedMesh()->Triangles().empty()) continue;
    const auto& mesh = filter->SharedMesh();
    scene.meshes.push_back({mesh, mesh->Version(), renderer->GetTransform().LocalToWorldMatrix(),
                            renderer->MaterialColor(), renderer->Shading()});
  }
  scene.lighting.ambient = ambient_;
  for (const auto& ref : lights_) {
    Light* light = ref.Get();
    // Written as a negated comparison so that a NaN intensity is dropped along with zero and
    // negative ones.
    if (!light || !light->IsActiveAndEnabled() || !(light->Intensity() > 0)) continue;
    scene.lighting.lights.push_back(
        {light->GetTransform().Forward().Normalized(), light->LightColor() * light->Intensity()});
  }
  for (const auto& ref : particleSystems_) {
    ParticleSystem* system = ref.Get();
    if (!system || !system->IsActiveAndEnabled() || system->Particles().empty()) continue;
    // The built-in disc over its full area stands in when the system has no sprite or its sprite
    // was destroyed.
    std::shared_ptr<const Texture> texture = ParticleTexture();
    Rect uv{0, 0, 1, 1};
    if (const auto& sprite = system->Sprite(); sprite && !sprite->IsDestroyed()) {
      texture = sprite->Texture();
      uv = sprite->OuterUV();
    }
    for (const auto& p : system->Particles()) scene.sprites.push_back({p.position, p.size, p.color, texture, uv});
  }
  // The swap hands the old lists to collected_ for reuse by the next collection. An unchanged
  // scene keeps its number: at version 5, an equal collection leaves 5 and a different one makes
  // it 6.
  if (!(scene == scene_)) {
    std::swap(scene, scene_);
    ++sceneVersion_;
  }
}

SceneRenderer::CameraState SceneRenderer::StateOf(const Camera& camera) {
  return {camera.View(), camera.ClearFlags(), camera.BackgroundColor()};
}

std::vector<Camera*> SceneRenderer::Cameras(bool withTarget) const {
  std::vector<Camera*> out;
  for (const auto& ref : cameras_)
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled() && (c->TargetTexture() != nullptr) == withTarget)
      out.push_back(c);
  // The list is in enable order, which breaks ties of depth.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return out;
}

// The scene is collected first because both decisions below compare against sceneVersion_. Targets
// are rendered here, before the screen is drawn.
bool SceneRenderer::PrepareFrame() {
  CollectScene();
  // Forgets cameras that are gone or have lost their target, which also releases the record's
  // share of the texture. A camera that is merely disabled keeps its record, so enabling it again
  // without other changes draws nothing.
  std::erase_if(targets_, [](const TargetRecord& r) { return !r.camera || !r.camera->TargetTexture(); });
  for (Camera* camera : Cameras(true)) {
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const TargetRecord& r) { return r.camera == camera; });
    if (it == targets_.end() || it->target != camera->TargetTexture() || it->sceneVersion != sceneVersion_ ||
        !(it->state == StateOf(*camera)))
      RenderTarget(*camera);
  }
  std::vector<CameraState> states;
  for (Camera* camera : Cameras(false)) states.push_back(StateOf(*camera));
  // Removing the last screen camera counts as a change, since an empty list differs from the
  // stored one. With no screen cameras before or after, changes of the scene are ignored.
  return !(states == screenStates_) || (!states.empty() && sceneVersion_ != screenSceneVersion_);
}

void SceneRenderer::DrawScreen(Framebuffer& screen) {
  // The record is reset before the early return, so that a screen without cameras is remembered as
  // such and PrepareFrame does not report the same change again.
  screenStates_.clear();
  screenSceneVersion_ = sceneVersion_;
  std::vector<Camera*> cameras = Cameras(false);
  if (cameras.empty()) return;
  screenDepth_.resize(static_cast<std::size_t>(screen.Width()) * static_cast<std::size_t>(screen.Height()));
  // Every clear but "nothing" clears the depth; only that one needs a fresh buffer first.
  if (cameras.front()->ClearFlags() == CameraClearFlags::Nothing)
    std::fill(screenDepth_.begin(), screenDepth_.end(), 1.0f);
  for (Camera* camera : cameras) {
    CameraState state = StateOf(*camera);
    screenStates_.push_back(state);
    // A screen too large to draw has an empty image; the cameras then draw nothing.
    if (state.view.width == screen.Width() && state.view.height == screen.Height()) Draw(state, screen, screenDepth_);
  }
}

// The first camera in depth order decides, because it draws before the others; its view must also
// match the given size, or DrawScreen would skip it.
bool SceneRenderer::FillsScreen(int width, int height) const {
  std::vector<Camera*> cameras = Cameras(false);
  if (cameras.empty() || cameras.front()->ClearFlags() != CameraClearFlags::SolidColor) return false;
  CameraView view = cameras.front()->View();
  return view.width == width && view.height == height;
}

// Collects again so that changes made since the last PrepareFrame are seen. A new version raised
// here still differs from screenSceneVersion_, so the next PrepareFrame reports the screen as
// stale.
void SceneRenderer::RenderCamera(Camera& camera) {
  if (!camera.TargetTexture()) return;
  CollectScene();
  RenderTarget(camera);
}

// Draws scene_ as it stands, so the caller must have collected it. The record written at the end
// is what stops PrepareFrame from drawing the same picture again.
void SceneRenderer::RenderTarget(Camera& camera) {
  std::shared_ptr<RenderTexture> target = camera.TargetTexture();
  CameraState state = StateOf(camera);
  Draw(state, target->ColorBuffer(), target->DepthBuffer());
  // Must follow Draw, since it copies the finished colour image into the shown texture.
  target->Rendered();
  auto it = std::find_if(targets_.begin(), targets_.end(), [&](const TargetRecord& r) { return r.camera == &camera; });
  if (it == targets_.end()) {
    targets_.emplace_back();
    it = targets_.end() - 1;
    it->camera = &camera;
  }
  it->target = std::move(target);
  it->sceneVersion = sceneVersion_;
  it->state = state;
}

void SceneRenderer::Draw(const CameraState& state, Framebuffer& color, std::vector<float>& depth) {
  MeshRasterizer rasterizer(color, depth, state.view);
  rasterizer.Clear(state.clearFlags, state.background);
  // Opaque meshes near to far, so that the depth test turns away most hidden pixels early; then
  // see-through meshes far to near, so each blends over what lies behind it.
  std::vector<std::pair<float, const MeshItem*>> opaque, seeThrough;
  for (const MeshItem& item : scene_.meshes) {
    // Sorting uses one depth for the whole mesh, that of the middle of its bounds: bounds from 0
    // to 4 along an axis give 2 there, before the placement is applied.
    Vector3 centre = item.localToWorld.MultiplyPoint((item.mesh->BoundsMin() + item.mesh->BoundsMax()) * 0.5f);
    (item.color.a < 1 ? seeThrough : opaque).emplace_back(ViewDepth(state.view, centre), &item);
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto* list : {&opaque, &seeThrough})
    for (const auto& [distance, item] : *list)
      rasterizer.DrawMesh(*item->mesh, item->localToWorld, item->color, item->shading, scene_.lighting);
  // Sprites are drawn after all meshes, far to near, and the stable sort leaves particles of equal
  // depth in collection order.
  std::vector<std::pair<float, const SpriteItem*>> sprites;
  for (const SpriteItem& sprite : scene_.sprites) sprites.emplace_back(ViewDepth(state.view, sprite.position), &sprite);
  std::stable_sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, sprite] : sprites)
    rasterizer.DrawBillboard(sprite->position, sprite->size, *sprite->texture, sprite->uv, sprite->color);
}

const std::shared_ptr<Texture>& SceneRenderer::ParticleTexture() {
  if (!particleTexture_) {
    // A white disc whose alpha falls off smoothly from the centre to the rim.
    constexpr int kSide = 32;
    std::vector<std::uint8_t> pixels(std::size_t{kSide} * kSide * 4);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // Pixel centres are mapped to -1 to 1 around the middle of the image: x = 0 gives 0.5 / 16
        // - 1 = -0.96875, and x = 31 gives 0.96875.
        float dx = (static_cast<float>(x) + 0.5f) / (kSide / 2.0f) - 1,
              dy = (static_cast<float>(y) + 0.5f) / (kSide / 2.0f) - 1;
        float fade = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
        std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
        p[0] = p[1] = p[2] = 255;
        // The factor 1.6 with the cap keeps the disc fully opaque up to a distance of 0.375 from
        // the centre. At 0.75 the fade is 0.25, so alpha is 0.25 * 1.6 * 255 = 102; the corners
        // lie beyond 1 and get 0.
        p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, fade * 1.6f) * 255));
      }
    particleTexture_ = Texture::Create(kSide, kSide, std::move(pixels), TextureFormat::RGBA32, "Default Particle");
  }
  return particleTexture_;
}

}  // namespace engine
