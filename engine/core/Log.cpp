/*
 * Log::Write hands a line to the current context's logger, or prints it straight to standard error
 * when there is no context. The logger's mutex covers its sinks, ids and echo flag, and is
 * released before any output runs.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/RuntimeContext.h"

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

Logger::Logger() = default;

void Logger::Write(LogLevel level, std::string message) {
  LogEntry entry{level, std::move(message)};
  // Sinks are copied out so that a sink may log or detach itself without deadlocking.
  std::vector<Sink> sinks;
  bool echo;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, sink] : sinks_) sinks.push_back(sink);
    echo = echo_;
  }
  // The %s needs a terminated string; data() gives one because LogLevelName returns only string
  // literals.
  if (echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), entry.message.c_str());
  for (auto& sink : sinks) sink(entry);
}

int Logger::AddSink(Sink sink) {
  std::lock_guard lock(mutex_);
  // Ids count up from 1 and are not reused, so a stale id cannot detach a later sink.
  int id = nextId_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Logger::RemoveSink(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

void Logger::EchoToStderr(bool on) {
  std::lock_guard lock(mutex_);
  echo_ = on;
}

void Log::Write(LogLevel level, std::string message) {
  if (auto* ctx = RuntimeContext::TryCurrent()) {
    ctx->Logger().Write(level, std::move(message));
  } else {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), message.c_str());
  }
}

}  // namespace engine
