#pragma once

#include <string>

namespace quor {

// How the pose graph hands out its results: to listeners on its own thread (Async), or one result
// per frame that the solution waits for (Sync).
enum class RunningMode { Async = 0, Sync = 1 };

// Which landmark model the pose graph loads.
enum class ModelComplexity { Lite = 0, Full = 1, Heavy = 2 };

std::string RunningModeName(RunningMode mode);
std::string ModelComplexityName(ModelComplexity complexity);

}  // namespace quor
