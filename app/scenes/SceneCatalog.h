#pragma once

#include "engine/scene/SceneList.h"

namespace quor {

// The feature scenes after the home scene, in scene-list order (index 1 on). Dance sits at build
// index 2 and RealTime at 5, where the gesture recorder's progress counters look for them.
inline constexpr const char* kFeatureScenes[] = {"Mirroring", "Dance",  "Gestures", "Coding",
                                                 "RealTime",  "Boxing", "Golf",     "Basket"};

// The memory variant of the coding screen, listed after the feature scenes.
inline constexpr const char* kCodingMemoScene = "CodingMemo";

// The app's scene list, in build order; scene 0 is the home scene.
engine::SceneList BuildSceneList();

}  // namespace quor
