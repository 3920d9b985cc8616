#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/font/FontLibrary.h"
#include "engine/font/RichTextParser.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace {

// A rich text of about 2,000 visible characters in the tags the app uses: styles, colours, sizes,
// links, sub- and superscripts, escapes and line breaks. `variant` changes one letter, so that
// alternating variants makes the label parse and shape again.
std::string RichText(int variant) {
  std::string text;
  const char* words[] = {"robot",
                         "dance",
                         "<b>bold</b>",
                         "<i>step</i>",
                         "<color=#FF8000>orange</color>",
                         "<size=+6>large</size>",
                         "<link=\"id\">link</link>",
                         "H<sub>2</sub>O",
                         "x<sup>2</sup>",
                         "&lt;tag&gt;",
                         "quor",
                         "<u>under</u>",
                         "<color=blue>move</color>",
                         "servo"};
  int visible = 0;
  for (int i = 0; visible < 2000; ++i) {
    const std::string word = words[i % 14];
    text += word;
    text += i % 23 == 22 ? "<br>" : " ";
    visible += static_cast<int>(engine::RichTextParser::Parse(word, {}).characters.size()) + 1;
  }
  text[0] = variant % 2 ? 'R' : 'r';
  return text;
}

class CountingDrawContext : public engine::DrawContext {
 public:
  void FillQuad(const std::array<engine::Vector2, 4>&, engine::Color) override { ++calls; }
  void DrawTexturedQuad(const std::array<engine::Vector2, 4>&, const engine::Texture&, engine::Rect,
                        engine::Color) override {}
  void DrawMask(engine::Vector2, const engine::CoverageMask& mask, engine::Color) override {
    calls += mask.width > 0 ? 1 : 0;
  }
  void DrawPolyline(std::span<const engine::Vector2>, float, engine::Color, bool) override {}
  void FillPolygon(std::span<const engine::Vector2>, engine::Color) override {}
  void DrawTexturedPolygon(std::span<const engine::Vector2>, const std::array<engine::Vector2, 4>&,
                           const engine::Texture&, engine::Rect, engine::Color) override {}
  long calls = 0;
};

// A full-screen label on a portrait 1080 x 1920 canvas at scale 1.
struct Fixture {
  Fixture() : context(std::make_unique<engine::ManualClock>()) {
    context.Logger().EchoToStderr(false);
    auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& object = engine::CurrentWorld().CreateObject<engine::RectTransform>("label", &canvas.GetTransform());
    rect = static_cast<engine::RectTransform*>(&object.GetTransform());
    rect->AnchorMin({0, 0});
    rect->AnchorMax({0, 0});
    rect->Pivot({0, 0});
    rect->SizeDelta({1080, 1920});
    label = &object.AddComponent<engine::RichTextLabel>();
    label->FontSize(36);
    texts[0] = RichText(0);
    texts[1] = RichText(1);
    label->Text(texts[0]);
  }
  engine::RuntimeContext context;
  engine::RectTransform* rect;
  engine::RichTextLabel* label;
  std::string texts[2];
};

// Parsing alone: tags, escapes and styles of the 2,000 characters.
void RichTextParse2000(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(engine::RichTextParser::Parse(f.texts[0], {}));
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(RichTextParse2000)->Unit(benchmark::kMicrosecond);

// A new text laid out and drawn with an empty glyph cache: parse, shape, break lines, place, and
// rasterize every distinct glyph.
void RichTextLayout2000Cold(benchmark::State& state) {
  Fixture f;
  CountingDrawContext draw;
  int i = 0;
  for (auto _ : state) {
    engine::FontLibrary::Current().Glyphs().Clear();
    f.label->Text(f.texts[++i % 2]);
    f.label->Draw(draw);
  }
  state.counters["glyphs"] = static_cast<double>(f.label->GetLayout().Glyphs().size());
  state.counters["lines"] = static_cast<double>(f.label->GetLayout().Lines().size());
  state.counters["cached"] = static_cast<double>(engine::FontLibrary::Current().Glyphs().Count());
}
BENCHMARK(RichTextLayout2000Cold)->Unit(benchmark::kMicrosecond);

// The same with every glyph already in the cache: parse, shape, lay out and emit the draw calls.
void RichTextLayout2000Warm(benchmark::State& state) {
  Fixture f;
  CountingDrawContext draw;
  int i = 0;
  f.label->Draw(draw);
  for (auto _ : state) {
    f.label->Text(f.texts[++i % 2]);
    f.label->Draw(draw);
  }
}
BENCHMARK(RichTextLayout2000Warm)->Unit(benchmark::kMicrosecond);

// Text that no label showed before, with a warm glyph cache: every word is shaped anew.
void RichTextLayout2000NewWords(benchmark::State& state) {
  Fixture f;
  CountingDrawContext draw;
  f.label->Draw(draw);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string text = f.texts[0];
    // Each word gets a suffix of its own, so no word of this round was shaped before.
    std::string fresh;
    int word = 0;
    for (char c : text) {
      if (c == ' ') fresh += fmt::format("{}{}", round, word++);
      fresh += c;
    }
    ++round;
    state.ResumeTiming();
    f.label->Text(fresh);
    f.label->Draw(draw);
  }
}
BENCHMARK(RichTextLayout2000NewWords)->Unit(benchmark::kMicrosecond);

// A rect resize of an unchanged text: line breaking and placement only, the shaping is kept.
void RichTextRelayout2000(benchmark::State& state) {
  Fixture f;
  int i = 0;
  for (auto _ : state) {
    f.rect->SizeDelta({++i % 2 ? 1080.0f : 1000.0f, 1920});
    benchmark::DoNotOptimize(f.label->GetLayout().Glyphs().data());
  }
}
BENCHMARK(RichTextRelayout2000)->Unit(benchmark::kMicrosecond);

// Auto-size between 10 and 80 pixels on a resize: the size search breaks lines about 15 times.
void RichTextAutoSize2000(benchmark::State& state) {
  Fixture f;
  f.label->AutoSize(true);
  f.label->FontSizeMin(10);
  f.label->FontSizeMax(80);
  int i = 0;
  for (auto _ : state) {
    f.rect->SizeDelta({++i % 2 ? 1080.0f : 1000.0f, 1920});
    benchmark::DoNotOptimize(f.label->GetLayout().Glyphs().data());
  }
  state.counters["size"] = f.label->GetLayout().FontSize();
}
BENCHMARK(RichTextAutoSize2000)->Unit(benchmark::kMicrosecond);

// An unchanged label drawn again: the layout is kept, only the draw calls are made.
void RichTextRedraw2000(benchmark::State& state) {
  Fixture f;
  CountingDrawContext draw;
  for (auto _ : state) f.label->Draw(draw);
}
BENCHMARK(RichTextRedraw2000)->Unit(benchmark::kMicrosecond);

}  // namespace
