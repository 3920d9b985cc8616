#pragma once

#include "app/coding/editor/views/Block.h"

namespace quor {

// The view of a SOUND block: the base view's look and its following of the runner, nothing more.
class SoundBlock : public Block {};

}  // namespace quor
