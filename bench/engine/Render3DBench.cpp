#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/CanvasRenderer.h"
#include "engine/render3d/SceneRenderer.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/SimulatedScreen.h"
#include "tests/engine/render3d/GoldenScene.h"

namespace {

using namespace engine;

// The scene of the 3D golden picture on a portrait phone screen, drawn every frame.
struct PhoneScene {
  PhoneScene() {
    player.Context().Store().Set<ScreenDriver>(std::make_shared<SimulatedScreen>(1080, 1920, 420.0f));
    scene = render3d_test::BuildGoldenScene();
    renderer = &CanvasRenderer::Get();
    renderer->RequestFrames(true);
    player.Step();
  }

  TestPlayer player;
  render3d_test::GoldenScene scene{};
  CanvasRenderer* renderer = nullptr;
};

// A whole screen frame: the camera's picture (clear, floor, box, sphere) and the canvas over it.
void BM_Scene3DFramePortrait(benchmark::State& state) {
  PhoneScene phone;
  for (auto _ : state) {
    phone.renderer->Invalidate();
    phone.renderer->DrawIfDirty();
    benchmark::DoNotOptimize(phone.renderer->Output().Pixels().data());
  }
}
BENCHMARK(BM_Scene3DFramePortrait)->Unit(benchmark::kMillisecond);

// The camera's picture alone, into a framebuffer of the screen's size.
void BM_Scene3DCameraPortrait(benchmark::State& state) {
  PhoneScene phone;
  Framebuffer target(1080, 1920);
  SceneRenderer& scene = SceneRenderer::Get();
  scene.PrepareFrame();
  for (auto _ : state) {
    scene.DrawScreen(target);
    benchmark::DoNotOptimize(target.Pixels().data());
  }
}
BENCHMARK(BM_Scene3DCameraPortrait)->Unit(benchmark::kMillisecond);

// A frame in which the sphere moves: the scene is collected, found changed and drawn again.
void BM_Scene3DMovingFramePortrait(benchmark::State& state) {
  PhoneScene phone;
  float x = 0;
  for (auto _ : state) {
    x = x > 1 ? 0 : x + 0.01f;
    phone.scene.sphere->GetTransform().LocalPosition({1.1f + x, 0.75f, 0});
    phone.player.Step();
  }
}
BENCHMARK(BM_Scene3DMovingFramePortrait)->Unit(benchmark::kMillisecond);

// A frame of the same screen in which nothing changed: one comparison, no drawing.
void BM_Scene3DIdleFramePortrait(benchmark::State& state) {
  PhoneScene phone;
  auto version = phone.renderer->Output().Version();
  for (auto _ : state) phone.player.Step();
  if (phone.renderer->Output().Version() != version) state.SkipWithError("an idle frame redrew");
}
BENCHMARK(BM_Scene3DIdleFramePortrait)->Unit(benchmark::kMicrosecond);

}  // namespace
