/*
 * Draws a movement record as two pictures and a duration text. Initialize sets the direction
 * picture and debug name once, while UpdateData redraws speed and duration and runs again when the
 * record reports either changed. The direction and speed numbers serve as list indexes through
 * Pick, which replaces an index out of range by the first entry.
 */
#include "app/coding/editor/views/MovementBlock.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/NumberFormatter.h"

namespace quor {

namespace {

// Entry `index` of `list`, or entry 0 after a log line when the index lies outside it.
std::shared_ptr<engine::Sprite> Pick(const std::vector<std::shared_ptr<engine::Sprite>>& list, std::int64_t index,
                                     const char* what) {
  // This comes first because front() needs at least one entry; both callers also test for an empty
  // list, so they leave the old picture in place.
  if (list.empty()) return nullptr;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    engine::Log::Error("No {} picture for value {}; the first one is shown.", what, index);
    return list.front();
  }
  return list[static_cast<size_t>(index)];
}

}  // namespace

void MovementBlock::Initialize(std::shared_ptr<BlockData> newData) {
  Block::Initialize(std::move(newData));
  auto type = static_cast<std::int32_t>(data->MovementType());
  if (Image() && !fields.movements.empty()) Image()->Sprite(Pick(fields.movements, type, "movement"));
  UpdateData();
  static const std::array<const char*, 5> names = {"Move\nBackward", "Move\nForward", "Move\nLeft", "Move\nRight",
                                                   "Stop"};
  // The bound is the length of names, not of the picture list, so a type outside 0 to 4 leaves the
  // debug label untouched.
  if (fields.debugText && type >= 0 && type < 5) fields.debugText->Text(names[static_cast<size_t>(type)]);
  ListenToData();
}

void MovementBlock::UpdateData() {
  // Speeds count from 1 and the list from 0: speed 1 takes entry 0, while speed 0 becomes -1 and
  // falls back to the first picture.
  if (fields.speed && !fields.speeds.empty())
    fields.speed->Sprite(Pick(fields.speeds, static_cast<std::int64_t>(data->Speed()) - 1, "speed"));
  std::string seconds = engine::NumberFormatter::ToString(data->Duration()) + "s";
  if (fields.durationText) fields.durationText->Text(seconds);
  if (fields.durationText2) fields.durationText2->Text(seconds);
  if (fields.singleParameter) fields.singleParameter->GetSceneObject().SetActive(true);
  if (fields.doubleParameter) fields.doubleParameter->GetSceneObject().SetActive(false);
}

void MovementBlock::Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                         const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName == "Speed" || e.PropertyName == "Duration") UpdateData();
}

void MovementBlock::Tint(engine::Color images, engine::Color texts) {
  for (const auto& image : {fields.singleParameter, fields.doubleParameter, fields.speed})
    if (image) image->Color(images);
  for (const auto& label : {fields.durationText, fields.durationText2})
    if (label) label->Color(texts);
}

void MovementBlock::ChangeToInctive() {
  Block::ChangeToInctive();
  Tint(look.inactiveColor, fields.inactiveTextColor);
}

void MovementBlock::ChangeToDefault() {
  Block::ChangeToDefault();
  Tint(look.defaultColor, fields.defaultTextColor);
}

}  // namespace quor
