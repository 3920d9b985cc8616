/*
 * Draws an LED block once from its record's mode; it does not subscribe to the record, so a later
 * change shows only after another Initialize.
 */
#include "app/coding/editor/views/LedBlock.h"

#include <utility>

#include "engine/core/Log.h"

namespace quor {

void LedBlock::Initialize(std::shared_ptr<BlockData> newData) {
  Block::Initialize(std::move(newData));
  // The off look is the starting value, so both Off and an unexpected mode end with it.
  const char* text = "Led Off";
  std::shared_ptr<engine::Sprite> picture = fields.blueLedOff;
  switch (data->LedStatus()) {
    case LedStatus::Off: break;
    case LedStatus::On:
      text = "Led On";
      picture = fields.blueLedOn;
      break;
    case LedStatus::Flash:
      text = "Led Flash";
      picture = fields.blueLedFlash;
      break;
    case LedStatus::Fade:
      text = "Led Fade";
      picture = fields.blueLedFade;
      break;
    default:
      engine::Log::Error("Not expected LedStatus value: {}; the block is drawn as off.",
                         static_cast<int>(data->LedStatus()));
      break;
  }
  if (fields.debugText) fields.debugText->Text(text);
  // Image() is set by Block::Initialize, which therefore has to run first.
  if (Image()) Image()->Sprite(picture);
}

}  // namespace quor
