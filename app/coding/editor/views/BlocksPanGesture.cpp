/*
 * Moves the content with the pointer and then pushes it back where it passed a limit. OnBeginDrag
 * stores the offset between pointer and content, which OnDrag subtracts from each new pointer
 * position. The limits then work on the positions the drawer reports.
 */
#include "app/coding/editor/views/BlocksPanGesture.h"

#include "app/coding/editor/BlocksDrawer.h"
#include "engine/ui/PointerEventData.h"

namespace quor {

void BlocksPanGesture::OnBeginDrag(engine::PointerEventData& eventData) {
  if (!fields.toDrag) return;
  const engine::Vector3 at = fields.toDrag->Position();
  // With the pointer at x 500 and the content at 320 the offset is 180, so a move to 530 puts the
  // content at 350 without a jump.
  distance_ = {eventData.position.x - at.x, eventData.position.y - at.y};
}

void BlocksPanGesture::Shift(float dx, float dy) {
  const engine::Vector3 at = fields.toDrag->Position();
  fields.toDrag->Position({at.x + dx, at.y + dy, at.z});
}

void BlocksPanGesture::OnDrag(engine::PointerEventData& eventData) {
  if (!fields.toDrag) return;
  fields.toDrag->Position({eventData.position.x - distance_.x, eventData.position.y - distance_.y, 0});
  auto* drawer = BlocksDrawer::Instance();
  // Without the drawer or a corner marker the content follows the pointer unlimited.
  if (!drawer || !fields.topLeft || !fields.bottomRight) return;
  // Each limit reads the views again, after the previous one may have moved them. Views are
  // pivoted at the middle of their left side.
  if (auto start = drawer->GetFirstHorizzontally()) {
    // x is the left edge, so the width is added: a right edge at 900 with the limit at 800 shifts
    // by -100.
    const float right = start->x + start->width, limit = fields.bottomRight->Position().x;
    if (right >= limit) Shift(limit - right, 0);
  }
  if (auto start = drawer->GetFirstHorizzontally()) {
    // y is the middle and grows upwards: y 60 with height 100 has its bottom at 10, and a limit of
    // 20 lifts it by 10.
    const float bottom = start->y - start->height / 2, limit = fields.bottomRight->Position().y;
    if (bottom <= limit) Shift(0, limit - bottom);
  }
  if (auto last = drawer->GetLastHorizontally()) {
    const float limit = fields.topLeft->Position().x;
    if (last->x <= limit) Shift(limit - last->x, 0);
  }
  if (auto deepest = drawer->GetLastVertically()) {
    const float top = deepest->y + deepest->height / 2, limit = fields.topLeft->Position().y;
    if (top >= limit) Shift(0, limit - top);
  }
}

}  // namespace quor
