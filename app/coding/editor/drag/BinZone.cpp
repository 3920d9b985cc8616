/*
 * Hides the bin at start-up and swaps its sprite as the pointer enters and leaves.
 */
#include "app/coding/editor/drag/BinZone.h"

namespace quor {

void BinZone::SuccessfulAwake() { GetSceneObject().SetActive(false); }

// Being a toggle, it must be called once when a drag starts and once when it ends.
void BinZone::ChangeVisibility() { GetSceneObject().SetActive(!GetSceneObject().ActiveSelf()); }

void BinZone::OnPointerEnter(engine::PointerEventData&) {
  if (fields.bin) fields.bin->Sprite(fields.activeSprite);
}

void BinZone::OnPointerExit(engine::PointerEventData&) {
  if (fields.bin) fields.bin->Sprite(fields.defaultSprite);
}

}  // namespace quor
