/*
 * Swaps the block's picture between start and stop, and ignores dimming and restoring while the
 * player is playing. OnPressed shows the stop picture at once, and the next ChangeToDefault
 * outside a run brings the start picture back.
 */
#include "app/coding/editor/views/StartBlock.h"

#include <utility>

#include "app/coding/ProgramPlayer.h"

namespace quor {

namespace {
bool Playing() {
  auto* player = ProgramPlayer::Instance();
  return player && player->IsPlaying();
}
}  // namespace

void StartBlock::Initialize(std::shared_ptr<BlockData> newData) {
  Block::Initialize(std::move(newData));
  if (Image()) Image()->Sprite(fields.startSprite);
}

void StartBlock::ChangeToInctive() {
  if (!Playing()) Block::ChangeToInctive();
}

void StartBlock::ChangeToDefault() {
  if (Playing()) return;
  Block::ChangeToDefault();
  if (Image()) Image()->Sprite(fields.startSprite);
}

void StartBlock::OnPressed() {
  if (Image()) Image()->Sprite(fields.stopSprite);
}

}  // namespace quor
