#pragma once

#include "engine/core/Exceptions.h"

namespace quor {

// Misuse of the recording session (a call out of the session's order).
class RecordingException : public engine::EngineException {
 public:
  using engine::EngineException::EngineException;
};

}  // namespace quor
