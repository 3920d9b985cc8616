#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Keeps every line the current context's log gets while it lives.
class LogWatcher {
 public:
  LogWatcher();
  ~LogWatcher();
  LogWatcher(const LogWatcher&) = delete;
  LogWatcher& operator=(const LogWatcher&) = delete;

  const std::vector<engine::LogEntry>& Entries() const { return entries_; }
  // Whether a line of this level contains `text`.
  bool Has(engine::LogLevel level, std::string_view text) const;
  bool HasError(std::string_view text) const { return Has(engine::LogLevel::Error, text); }
  bool HasWarning(std::string_view text) const { return Has(engine::LogLevel::Warning, text); }
  bool HasInfo(std::string_view text) const { return Has(engine::LogLevel::Info, text); }
  int Count(engine::LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<engine::LogEntry> entries_;
  int sink_;
};

}  // namespace testing_support
