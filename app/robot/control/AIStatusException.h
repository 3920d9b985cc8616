#pragma once

#include "engine/core/Exceptions.h"

namespace quor {

// Misuse of the pose-tracking session (a start while it runs, a stop while it does not).
class AIStatusException : public engine::EngineException {
 public:
  using engine::EngineException::EngineException;
};

}  // namespace quor
