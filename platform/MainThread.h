#pragma once

#include <functional>

namespace platform {

// Runs fn on the main thread once `seconds` of real time have passed on the context's clock, in the
// main-thread work phase of a later frame: never inside the call that asked. Simulated devices and
// platform callbacks are delivered this way.
void RunLater(double seconds, std::function<void()> fn);

}  // namespace platform
