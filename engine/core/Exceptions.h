#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Root of the engine's fixed-message errors; the typed errors of the app derive from it.
class EngineException : public std::runtime_error {
 public:
  explicit EngineException(const std::string& message) : std::runtime_error(message) {}
};

// A call made while the object's state does not allow it.
class InvalidOperationException : public EngineException {
 public:
  using EngineException::EngineException;
};

// An argument outside what the operation accepts.
class ArgumentException : public EngineException {
 public:
  using EngineException::EngineException;
};

// An argument that is absent where one is required.
class ArgumentNullException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

// An index or value outside its range.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

// An operation that did not finish within its time limit.
class TimeoutException : public EngineException {
 public:
  using EngineException::EngineException;
};

// An operation that was cancelled, by a token or because its owner died.
class OperationCanceledException : public EngineException {
 public:
  OperationCanceledException() : EngineException("The operation was canceled.") {}
  using EngineException::EngineException;
};

// Bad data in a stored or received file or message.
class FormatException : public EngineException {
 public:
  using EngineException::EngineException;
};

}  // namespace engine
