/*
 * Each frame sets the arrow's z scale to the distance of the point its aim ray hits: a hit 3 units
 * away gives a scale of (1, 1, 3).
 */
#include "app/games/golf/GolfDirectionalArrowController.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace quor {

void GolfDirectionalArrowController::OnUpdate() {
  engine::Transform& arrow = GetTransform();
  const engine::Transform* pivot = arrow.Parent();
  if (!pivot) return;
  const engine::Vector3 from = arrow.Position();
  if (auto hit = engine::PhysicsWorld::Get().Raycast(from, pivot->Forward()))
    length_ = engine::Vector3::Distance(from, hit->point);
  arrow.LocalScale({1, 1, length_});
}

}  // namespace quor
