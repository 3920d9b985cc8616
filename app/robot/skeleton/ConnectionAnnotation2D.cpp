/*
 * Keeps a bone's line between its two points and hides it when either point is gone or inactive.
 */
#include "app/robot/skeleton/ConnectionAnnotation2D.h"

namespace quor {

void ConnectionAnnotation2D::Draw(const Connection* target) {
  hasTarget_ = target != nullptr;
  // A null target leaves the old points stored, so Redraw has to test hasTarget_ as well.
  if (target) currentTarget_ = *target;
  Redraw();
}

void ConnectionAnnotation2D::Redraw() {
  PointAnnotation2D* start = currentTarget_.start.Get();
  PointAnnotation2D* end = currentTarget_.end.Get();
  const bool shown = hasTarget_ && start && end && start->isActiveInHierarchy() && end->isActiveInHierarchy();
  SetActive(shown);
  if (shown) LineAnnotation2D::Draw(start->LocalPosition(), end->LocalPosition());
}

}  // namespace quor
