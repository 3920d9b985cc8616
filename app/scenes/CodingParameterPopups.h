#pragma once

#include "engine/scene/Transform.h"

namespace quor {

// The coding screen's block parameter popups on `canvas`: a tap on a placed block opens the popup of
// its kind over a dimming background, whose tap closes it again.
void BuildCodingParameterPopups(engine::Transform& canvas);

}  // namespace quor
