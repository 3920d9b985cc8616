#include "app/foundation/animation/AnimationProcessorRectMask2DPadding.h"

#include <fmt/format.h>

#include <array>

#include "app/foundation/binding/Extensions.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectMask2D.h"

namespace Lumard::Binding {

namespace {

struct StatusData : AnimationStatus {
  engine::Ref<engine::RectMask2D> animated;
  engine::Vector4 startData;
  engine::Vector4 endData;
};

}  // namespace

std::optional<engine::Vector4> AnimationProcessorRectMask2DPadding::ParsePadding(std::string_view text) {
  std::array<float, 4> values{};
  size_t begin = 0;
  for (size_t i = 0; i < values.size(); ++i) {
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

std::shared_ptr<AnimationStatus> AnimationProcessorRectMask2DPadding::PrepareAnimationStart(
    AsyncAnimation& asyncAnimation) {
  auto* mask = FindOnAnimated<engine::RectMask2D>(asyncAnimation, "AnimationProcessorRectMask2DPadding", "RectMask2D");
  if (!mask) return nullptr;
  std::optional<engine::Vector4> end = ParsePadding(asyncAnimation.targetStringValue);
  if (!end) {
    ReportConfiguration(asyncAnimation, "AnimationProcessorRectMask2DPadding",
                        fmt::format("has the padding \"{}\", which is not four numbers joined by ';'",
                                    asyncAnimation.targetStringValue));
    return nullptr;
  }
  auto status = std::make_shared<StatusData>();
  status->animated = mask;
  status->startData = mask->Padding();
  status->endData = *end;
  return status;
}

void AnimationProcessorRectMask2DPadding::SetAnimationState(AsyncAnimation&,
                                                            const std::shared_ptr<AnimationStatus>& status, float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::RectMask2D* mask = data ? data->animated.Get() : nullptr;
  if (!mask) return;
  const engine::Vector4& a = data->startData;
  const engine::Vector4& b = data->endData;
  using engine::Mathf::Lerp;
  mask->Padding({Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)});
}

}  // namespace Lumard::Binding
