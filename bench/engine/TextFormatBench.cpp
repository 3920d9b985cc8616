/*
 * Times three text conversions: a composite format with four arguments, a double to text, and a
 * float parsed from text. Each result goes through DoNotOptimize, so the compiler has to keep the
 * work.
 */
#include <benchmark/benchmark.h>

#include "engine/text/Calendar.h"
#include "engine/text/NumberFormatter.h"
#include "engine/text/NumberParser.h"
#include "engine/text/TextFormat.h"

namespace {

// A status line as a label shows it: a score with separators, a percentage, a time and a date.
void BM_CompositeFormatOfAStatusLine(benchmark::State& state) {
  const engine::CultureInfo& italian = *engine::CultureInfo::Find("it-IT");
  const engine::DateTime date = *engine::Calendar::FromParts(2024, 3, 5, 6, 7, 8, 0);
  const engine::TimeSpan elapsed(754000000);
  double score = 12345.678;
  for (auto _ : state) {
    std::string text = engine::TextFormat::Format(italian, "{0:N2} pts, {1:P1}, {2:mm\\:ss}, {3:dd/MM/yyyy HH:mm}",
                                                  score, 0.256, elapsed, date);
    benchmark::DoNotOptimize(text);
    // Changes the number on each pass, so the same text isn't formatted over and over.
    score += 1.0;
  }
}
BENCHMARK(BM_CompositeFormatOfAStatusLine);

void BM_ShortestDoubleText(benchmark::State& state) {
  double v = 0.1;
  for (auto _ : state) {
    std::string text = engine::NumberFormatter::ToString(v);
    benchmark::DoNotOptimize(text);
    v += 1.1;
  }
}
BENCHMARK(BM_ShortestDoubleText);

// The input combines surrounding spaces, a sign, a thousands separator, a decimal point and an
// exponent; its value is -1.2345.
void BM_ParseFloatWithEveryStyle(benchmark::State& state) {
  for (auto _ : state) {
    auto v =
        engine::NumberParser::ParseSingle(" -1,234.5e-3 ", engine::NumberStyles::Any, engine::CultureInfo::Invariant());
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParseFloatWithEveryStyle);

}  // namespace
