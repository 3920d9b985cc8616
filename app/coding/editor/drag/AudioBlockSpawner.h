#pragma once

#include "app/coding/editor/drag/Spawner.h"

namespace quor {

// SOUND blocks: the kind alone.
class AudioBlockSpawner : public Spawner {};

}  // namespace quor
