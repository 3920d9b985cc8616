/*
 * Keeps one overlap flag from the trigger callbacks, whichever collider they name.
 */
#include "app/robot/collision/SkeletonArm.h"

namespace quor {

void SkeletonArm::OnTriggerEnter(engine::Collider& /*other*/) { colliding_ = true; }

void SkeletonArm::OnTriggerExit(engine::Collider* /*other*/) { colliding_ = false; }

}  // namespace quor
