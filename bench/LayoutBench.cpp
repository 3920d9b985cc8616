#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedScreen.h"
#include "engine/ui/UIRuntime.h"

// The layout pass of one canvas of 10,000 rect transforms (100 panels of 99 children), each with a
// layout component: with nothing changed, and with one rect moved per frame.

namespace {

struct CountingLayout : engine::Component, engine::ICanvasLayout {
  static inline long calls = 0;
  void OnCanvasLayout() override { ++calls; }
};

struct CanvasOfRects {
  static constexpr int kPanels = 100;
  static constexpr int kChildren = 99;

  CanvasOfRects() : context(std::make_unique<engine::ManualClock>()) {
    context.Logger().EchoToStderr(false);
    context.Store().Set<engine::ScreenDriver>(std::make_shared<engine::SimulatedScreen>(1920, 1080, 160.0f));
    auto& root = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    root.AddComponent<engine::Canvas>();
    for (int p = 0; p < kPanels; ++p) {
      auto& panel = engine::CurrentWorld().CreateObject<engine::RectTransform>("panel", &root.GetTransform());
      panel.AddComponent<CountingLayout>();
      for (int c = 0; c < kChildren; ++c) {
        auto& child = engine::CurrentWorld().CreateObject<engine::RectTransform>("child", &panel.GetTransform());
        child.AddComponent<CountingLayout>();
        rects.push_back(static_cast<engine::RectTransform*>(&child.GetTransform()));
      }
    }
    engine::UIRuntime::Get().LayoutPass();
  }
  static constexpr int Rects() { return 1 + kPanels * (1 + kChildren); }

  engine::RuntimeContext context;
  std::vector<engine::RectTransform*> rects;
};

// Time per rect transform and pass, and the layout components each pass ran.
void Report(benchmark::State& state) {
  state.counters["ns_per_rect"] = benchmark::Counter(static_cast<double>(state.iterations()) * CanvasOfRects::Rects(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["layout_calls_per_pass"] =
      static_cast<double>(CountingLayout::calls) / static_cast<double>(state.iterations());
}

void LayoutOfAnUnchangedCanvas(benchmark::State& state) {
  CanvasOfRects canvas;
  engine::UIRuntime& ui = engine::UIRuntime::Get();
  CountingLayout::calls = 0;
  for (auto _ : state) {
    ui.LayoutPass();
    benchmark::ClobberMemory();
  }
  Report(state);
}
BENCHMARK(LayoutOfAnUnchangedCanvas);

void LayoutWithOneRectMovedPerFrame(benchmark::State& state) {
  CanvasOfRects canvas;
  engine::UIRuntime& ui = engine::UIRuntime::Get();
  CountingLayout::calls = 0;
  float x = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    canvas.rects[i++ % canvas.rects.size()]->AnchoredPosition({x += 1, 0});
    ui.LayoutPass();
    benchmark::ClobberMemory();
  }
  // Two layout calls a pass: the moved rect and its panel, whose layout arranges it.
  Report(state);
}
BENCHMARK(LayoutWithOneRectMovedPerFrame);

}  // namespace
