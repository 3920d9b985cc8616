#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// The median wall-clock time of `f` over fifteen runs, in seconds: the anchor a benchmark divides its
// own mean by, steady against the odd slow run on a shared machine.
template <class F>
double MedianTime(F f) {
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    f();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
