#pragma once

#include "engine/core/Exceptions.h"

namespace quor {

// Misuse of the mirroring session (a call out of the session's order).
class MirroringException : public engine::EngineException {
 public:
  using engine::EngineException::EngineException;
};

}  // namespace quor
