/*
 * Steps the icon ring by one, wrapping the index before scrolling: with twelve icons, 11 plus 1
 * gives 12, which becomes 0.
 */
#include "app/shell/profile/IconRingArrows.h"

#include "engine/core/Log.h"

namespace quor {

void IconRingArrows::Step(int by) {
  IconsCarouselController* carousel = fields.carousel.Get();
  engine::SnapScrollList* list = carousel ? carousel->fields.scrollRect.Get() : nullptr;
  if (!list) {
    engine::Log::Warning("IconRingArrows: no icon ring to move.");
    return;
  }
  carousel->ScrollTo(carousel->CheckCorrectIndex(list->CurrentIndex() + by));
}

}  // namespace quor
