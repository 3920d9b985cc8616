#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// One line of the engine log.
struct LogEntry {
  LogLevel level;
  std::string message;
};

// The engine log of one runtime context: lines go to every sink that is attached, in order.
// Sinks may be attached from the main thread only; lines may be written from any thread.
class Logger {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  Logger();

  // Writes one line to every sink.
  void Write(LogLevel level, std::string message);

  // Attaches a sink and returns its id for RemoveSink.
  int AddSink(Sink sink);

  // Detaches the sink with this id; unknown ids are ignored.
  void RemoveSink(int id);

  // Turns the default sink (standard error) on or off.
  void EchoToStderr(bool on);

 private:
  std::mutex mutex_;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
  bool echo_ = true;
};

// The log of the current runtime context; with no context, lines go to standard error.
class Log {
 public:
  static void Write(LogLevel level, std::string message);
  static void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
  static void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
  static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }
};

}  // namespace engine
