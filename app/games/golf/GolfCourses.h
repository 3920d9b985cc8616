#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

class HoleTriggerController;

// The ten golf courses, built from static boxes side by side along the world's x axis, each with
// its floor, walls tagged "golfWall" (some edges are left open, with nothing below them), ramps,
// obstacles, a spawn point and a hole with its trigger. The ball plays at floor height plus its
// radius; every hole sits at that height so the hole's pull keeps the ball on the floor.
class GolfCourses {
 public:
  static constexpr int kCount = 10;
  // The ball's radius the courses are made for.
  static constexpr float kBallRadius = 0.1f;
  // Distance between the courses' origins along x.
  static constexpr float kSpacing = 30;

  struct Built {
    // Course n's spawn point at index n - 1: the ball's start and the aim's first heading.
    std::vector<engine::Ref<engine::SceneObject>> spawns;
    std::vector<engine::Ref<HoleTriggerController>> holes;
  };

  // Builds all ten courses under new root objects of the current scene.
  static Built Build();
  // One box of static geometry: `size` at `center`, turned by `rotation`, drawn in `color` and
  // tagged `tag` (empty: none); made under `parent`.
  static engine::SceneObject& Block(engine::Transform* parent, const char* name, engine::Vector3 center,
                                    engine::Vector3 size, engine::Quaternion rotation, engine::Color color,
                                    const char* tag);
  // A hole at `position` (the ball's centre when it rests in it) with its trigger, cup, flag and
  // the burst of a holed ball, under `parent`.
  static HoleTriggerController& Hole(engine::Transform* parent, engine::Vector3 position);
};

}  // namespace quor
