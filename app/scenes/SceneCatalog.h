#pragma once

#include "engine/scene/SceneList.h"

namespace quor {

// The app's scene list, in build order; scene 0 is the home scene.
engine::SceneList BuildSceneList();

}  // namespace quor
