#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace quor {

// The coding screen's save, load and information popups in front of everything on `canvas`; the
// page's buttons open them through their closers.
void BuildCodingPopups(engine::Transform& canvas);

// A flat tile filling `o` with a centred text, for the screen's buttons and tap targets.
engine::SceneObject& CodingTile(engine::SceneObject& o, const char* text, engine::Color color);

}  // namespace quor
