#pragma once

#include "app/coding/editor/params/BlockDetail.h"

namespace quor {

// The panel of a SOUND block: it only keeps the record, since a sound block has nothing to edit.
class SoundBlockDetail : public BlockDetail {};

}  // namespace quor
