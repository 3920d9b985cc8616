#pragma once

#include "engine/scene/SceneManager.h"

namespace quor {

// Builds the coding screen: the editor's program area with a view template of every block kind, the
// palette, the bin, the program runner, the screen's manager and controller with its six sliding
// zones (palette, side buttons, title, save and open buttons, program area), the sounds, and the
// home and stop buttons. A scene whose name contains "Memo" is the memory variant, whose palette
// holds no loops and no called programs.
void BuildCodingScene(const engine::Scene& scene);

}  // namespace quor
