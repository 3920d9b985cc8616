/*
 * Draws an LED record into the panel and writes a tapped mode back. Initialize reads colour and
 * mode once and sets the pictures, the marks and which of the two views is active. ChangeLedStatus
 * touches only the record and the check marks, so the pictures and the active view stay as the
 * last Initialize left them.
 */
#include "app/coding/editor/params/LedBlockDetail.h"

#include <utility>

#include "engine/core/Log.h"

namespace quor {

namespace {
// Entry `index` of `list`, or null after a log line naming the list.
std::shared_ptr<engine::Sprite> Entry(const std::vector<std::shared_ptr<engine::Sprite>>& list, int index,
                                      const char* name) {
  // The size itself is already out of range: with three pictures, 0 to 2 are found and 3 is logged
  // and gives null.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
  engine::Log::Warning("The LED panel has no picture {} in {}.", index, name);
  return nullptr;
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void LedBlockDetail::Initialize(std::shared_ptr<BlockData> data) {
  BlockDetail::Initialize(std::move(data));
  if (!Data) return;
  const bool red = Data->LedType() == LedType::RED;
  if (fields.background) {
    fields.background->Sprite(Entry(fields.ledBackgrounds, static_cast<int>(Data->LedType()), "ledBackgrounds"));
    fields.background->Type(engine::ImageType::Sliced);
    fields.background->PixelsPerUnitMultiplier(fields.pixelsPerUnitMultiplier);
  }
  const bool off = Data->LedStatus() == LedStatus::Off;
  if (!off) {
    if (fields.completeUIIcon) fields.completeUIIcon->Sprite(red ? fields.redLedOn : fields.greenLedOn);
    ShowCheckMarks(static_cast<int>(Data->LedStatus()));
    for (std::size_t i = 0; i < fields.ledTypes.size(); ++i) {
      // Skipping an empty slot keeps the positions aligned, since image i takes picture i of its
      // colour's list.
      if (!fields.ledTypes[i]) continue;
      fields.ledTypes[i]->Sprite(red ? Entry(fields.redLedTypes, static_cast<int>(i), "redLedTypes")
                                     : Entry(fields.greenLedTypes, static_cast<int>(i), "greenLedTypes"));
    }
  } else if (fields.onlyIconUIIcon) {
    fields.onlyIconUIIcon->Sprite(fields.ledOff);
  }
  // One of the two views at a time, whatever the panel's template shows.
  Show(fields.completeUI, !off);
  Show(fields.onlyIconUI, off);
}

void LedBlockDetail::ChangeLedStatus(int selection) {
  // The range is tested before the cast, so no value outside Off to Fade reaches the record.
  // Without a record the marks still move, but nothing is stored.
  if (selection < static_cast<int>(LedStatus::Off) || selection > static_cast<int>(LedStatus::Fade)) {
    engine::Log::Warning("Not expected LedStatus value: {}; the LED keeps its mode.", selection);
    return;
  }
  if (Data) Data->LedStatus(static_cast<LedStatus>(selection));
  ShowCheckMarks(selection);
}

void LedBlockDetail::ShowCheckMarks(int status) {
  // Off is 0 and has no mark, so mark i stands for status i + 1: status 2 shows mark 1 alone, and
  // status 0 hides them all.
  for (std::size_t i = 0; i < fields.checkMarks.size(); ++i)
    Show(fields.checkMarks[i], status == static_cast<int>(i) + 1);
}

}  // namespace quor
