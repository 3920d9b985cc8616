/*
 * Turns a delay into a deadline on the scheduler's context clock; a zero, negative or NaN delay is
 * due immediately.
 */
#include "platform/MainThread.h"

#include "engine/async/AsyncScheduler.h"
#include "engine/core/RuntimeContext.h"

namespace platform {

void RunLater(double seconds, std::function<void()> fn) {
  auto& scheduler = engine::AsyncScheduler::Current();
  double now = scheduler.Context().GetClock().Now();
  scheduler.AddTimer(now + (seconds > 0 ? seconds : 0), std::move(fn));
}

}  // namespace platform
