/*
 * Blends the four padding values of a rectangle mask towards values written as text. End parses
 * the text once, while AnimationProcessorOf prepares the run, so later steps work on numbers and a
 * bad text is logged once per run.
 */
#include "app/foundation/animation/AnimationProcessorRectMask2DPadding.h"

#include <fmt/format.h>

#include <array>

#include "app/foundation/binding/Extensions.h"
#include "engine/math/Mathf.h"

namespace Lumard::Binding {

std::optional<engine::Vector4> AnimationProcessorRectMask2DPadding::ParsePadding(std::string_view text) {
  std::array<float, 4> values{};
  size_t begin = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // After the last piece begin is one past the length: "1;2;3" has 5 characters and leaves begin
    // at 6, so the fourth round stops here. "1;2;3;" has 6, so its fourth piece is an empty text
    // that goes to the number parser.
    if (begin > text.size()) return std::nullopt;  // fewer than four pieces
    size_t end = text.find(';', begin);
    if (end == std::string_view::npos) end = text.size();
    std::optional<float> number = Extensions::ParseOrNull(text.substr(begin, end - begin));
    if (!number) return std::nullopt;
    values[i] = *number;
    begin = end + 1;
  }
  return engine::Vector4(values[0], values[1], values[2], values[3]);
}

engine::Vector4 AnimationProcessorRectMask2DPadding::Get(const engine::RectMask2D& mask) { return mask.Padding(); }

void AnimationProcessorRectMask2DPadding::Set(engine::RectMask2D& mask, engine::Vector4 padding) {
  mask.Padding(padding);
}

std::optional<engine::Vector4> AnimationProcessorRectMask2DPadding::End(const AsyncAnimation& asyncAnimation) {
  std::optional<engine::Vector4> end = ParsePadding(asyncAnimation.targetStringValue);
  // The log quotes the whole text, and the empty result makes the preparation return no record.
  if (!end)
    ReportConfiguration(asyncAnimation, kName,
                        fmt::format("has the padding \"{}\", which is not four numbers joined by ';'",
                                    asyncAnimation.targetStringValue));
  return end;
}

engine::Vector4 AnimationProcessorRectMask2DPadding::Interpolate(engine::Vector4 start, engine::Vector4 end, float t) {
  using engine::Mathf::Lerp;
  return {Lerp(start.x, end.x, t), Lerp(start.y, end.y, t), Lerp(start.z, end.z, t), Lerp(start.w, end.w, t)};
}

}  // namespace Lumard::Binding
