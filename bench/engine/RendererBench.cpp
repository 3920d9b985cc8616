/*
 * Builds one crowded portrait screen and times it in two situations: redrawn in full on each
 * iteration, and stepped while nothing changes. PhoneScreen's constructor installs the simulated
 * screen, fills the canvas and steps the player once, so setup stays outside the timed loops. The
 * redraw case drives the renderer directly, while the idle case goes through the player and uses
 * the output's version to prove that no drawing took place.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedScreen.h"

namespace {

using namespace engine;

// Stands in for a text label: a background quad and 100 glyph-sized coverage masks in rows.
class GlyphRows : public Graphic {
 public:
  // Draws one translucent quad over the element's rectangle, then blends the same small mask 100
  // times from corner 1 of that quad, which gives the per-glyph cost of text without needing a
  // font.
  void Draw(DrawContext& context) const override {
    auto corners = GetRectTransform()->GetWorldCorners();
    std::array<Vector2, 4> quad;
    for (int i = 0; i < 4; ++i)
      quad[static_cast<std::size_t>(i)] = {corners[static_cast<std::size_t>(i)].x,
                                           corners[static_cast<std::size_t>(i)].y};
    context.FillQuad(quad, engine::Color(0, 0, 0, 0.3f));
    // Built on the first Draw and shared by all rows afterwards. Being static, it also keeps the
    // pointer held by the mask below valid.
    static const std::vector<std::uint8_t> glyph = [] {
      std::vector<std::uint8_t> g(std::size_t{kGlyphW} * std::size_t{kGlyphH});
      for (int y = 0; y < kGlyphH; ++y)
        for (int x = 0; x < kGlyphW; ++x)
          g[static_cast<std::size_t>(y * kGlyphW + x)] = static_cast<std::uint8_t>((x * 37 + y * 11) % 3 ? 255 : 90);
      return g;
    }();
    CoverageMask mask{kGlyphW, kGlyphH, glyph.data()};
    for (int i = 0; i < 100; ++i) {
      // Two rows of fifty glyphs.
      const int row = i / 50, column = i % 50;
      // Columns are 16 apart and rows 26 apart. Glyph 73 is row 1, column 23, so it lands 368
      // along x and 26 lower in y than the corner.
      float x = quad[1].x + static_cast<float>(column * (kGlyphW + 2));
      float y = quad[1].y - static_cast<float>(row * (kGlyphH + 4));
      context.DrawMask({x, y}, mask, Color());
    }
  }
  static constexpr int kGlyphW = 14, kGlyphH = 22;
};

// A portrait phone screen: a full-screen image, 30 labels and 20 images (half of them sliced).
struct PhoneScreen {
  // The player member is constructed before this body runs, so its store is ready to take the
  // screen driver.
  PhoneScreen() {
    auto screen = std::make_shared<SimulatedScreen>(1080, 1920, 420.0f);
    player.Context().Store().Set<ScreenDriver>(std::move(screen));
    auto& canvasObject = CurrentWorld().CreateObject<RectTransform>("canvas");
    canvasObject.AddComponent<Canvas>();
    auto* canvas = &canvasObject.GetTransform();
    std::vector<std::uint8_t> px(std::size_t{512} * 1024 * 4);
    // Every fourth byte is 255, which makes the background opaque; the others vary, for example
    // byte 40 gets 280 % 251 = 29.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 7) % 251);
    auto background = Sprite::FromTexture(Texture::Create(512, 1024, std::move(px)));
    auto icon = Sprite::FromTexture(Texture::Filled(64, 64, Color(0.2f, 0.6f, 0.9f, 0.9f)), {16, 16, 16, 16});
    Add<Image>(canvas, {0, 0}, {1080, 1920}, [&](Image& i) { i.Sprite(background); });
    for (int i = 0; i < 30; ++i)
      Add<GlyphRows>(canvas, {20, 40 + 60.0f * static_cast<float>(i)}, {720, 54}, [](GlyphRows&) {});
    for (int i = 0; i < 20; ++i) {
      // Two columns of ten.
      const int row = i / 2, column = i % 2;
      Add<Image>(canvas, {760 + 150.0f * static_cast<float>(column), 40 + 94.0f * static_cast<float>(row)}, {140, 90},
                 [&](Image& im) {
                   im.Sprite(icon);
                   if (column) im.Type(ImageType::Sliced);
                 });
    }
    renderer = &CanvasRenderer::Get();
    renderer->RequestFrames(true);
    player.Step();
  }

  // Creates a child of the parent, places it and adds a T set up by init. With anchors and pivot
  // all at zero, position is a plain offset from the parent's corner and size is the element's own
  // size.
  template <class T, class Init>
  void Add(Transform* parent, Vector2 position, Vector2 size, Init init) {
    auto& o = CurrentWorld().CreateObject<RectTransform>("element", parent);
    auto& rt = static_cast<RectTransform&>(o.GetTransform());
    rt.AnchorMin({0, 0});
    rt.AnchorMax({0, 0});
    rt.Pivot({0, 0});
    rt.AnchoredPosition(position);
    rt.SizeDelta(size);
    o.AddComponent<T>(init);
  }

  TestPlayer player;
  CanvasRenderer* renderer = nullptr;
};

// Mean seconds of one call of fn over `reps` calls.
template <class Fn>
double MeanSeconds(int reps, Fn fn) {
  // A steady clock cannot jump when the system time is adjusted. reps is the divisor and must be
  // above 0.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

// A full redraw of the phone screen, with its cost as a multiple of clearing (memset) and of
// copying (memcpy) the same framebuffer, both timed in the same run.
void BM_FullRedrawPortrait(benchmark::State& state) {
  PhoneScreen phone;
  std::size_t bytes = phone.renderer->Output().Pixels().size();
  // Filling both buffers here touches their memory before the timings, so first-use page costs
  // stay out of them.
  std::vector<std::uint8_t> a(bytes, 1), b(bytes, 2);
  for (auto _ : state) {
    // Nothing on the screen changes between iterations, so each one has to mark the picture as
    // dirty to get a draw.
    phone.renderer->Invalidate();
    phone.renderer->DrawIfDirty();
    benchmark::DoNotOptimize(phone.renderer->Output().Pixels().data());
  }
  // Runs after the benchmark loop, so these extra measurements don't count towards the reported
  // time.
  double redraw = MeanSeconds(10, [&] {
    phone.renderer->Invalidate();
    phone.renderer->DrawIfDirty();
  });
  double memsetTime = MeanSeconds(50, [&] {
    // The fill value comes from the buffer itself and so differs on each call: 2, then 3, and so
    // on. ClobberMemory then makes the compiler treat the written bytes as observed, so it can't
    // drop the fill.
    std::memset(a.data(), static_cast<int>(a[7] + 1), bytes);
    benchmark::ClobberMemory();
  });
  double memcpyTime = MeanSeconds(50, [&] {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  });
  // A redraw of 6 ms against a memset of 0.5 ms would show as 12.
  state.counters["x_memset"] = redraw / memsetTime;
  state.counters["x_memcpy"] = redraw / memcpyTime;
  state.counters["memset_us"] = memsetTime * 1e6;
  state.counters["memcpy_us"] = memcpyTime * 1e6;
}
BENCHMARK(BM_FullRedrawPortrait)->Unit(benchmark::kMillisecond);

// A whole frame (every phase, layout included) of the phone screen with nothing changed.
void BM_IdleFramePortrait(benchmark::State& state) {
  PhoneScreen phone;
  auto version = phone.renderer->Output().Version();
  for (auto _ : state) phone.player.Step();
  // A changed version means that some step drew, so the run is reported as an error instead of
  // giving a misleading idle time.
  if (phone.renderer->Output().Version() != version) state.SkipWithError("an idle frame redrew");
}
BENCHMARK(BM_IdleFramePortrait)->Unit(benchmark::kMicrosecond);

}  // namespace
