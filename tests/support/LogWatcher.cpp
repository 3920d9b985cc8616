/*
 * Collects log entries through a sink on the current runtime context's logger; the queries scan
 * the collected entries.
 */
#include "support/LogWatcher.h"

#include "engine/core/RuntimeContext.h"

namespace testing_support {

LogWatcher::LogWatcher() {
  sink_ =
      engine::RuntimeContext::Current().Logger().AddSink([this](const engine::LogEntry& e) { entries_.push_back(e); });
}

LogWatcher::~LogWatcher() {
  // The sink's lambda holds `this`, so it must not outlive the watcher; with no current context,
  // removal is skipped.
  if (auto* ctx = engine::RuntimeContext::TryCurrent()) ctx->Logger().RemoveSink(sink_);
}

bool LogWatcher::Has(engine::LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogWatcher::Count(engine::LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

}  // namespace testing_support
