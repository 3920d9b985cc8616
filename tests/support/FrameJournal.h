#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What happened, in order, each line tagged with the frame it happened in ("update@3"), so a test
// can tell in which frame (and, beside phase markers, in which phase) each thing happened.
struct FrameJournal {
  std::vector<std::string> lines;

  // Appends `what` tagged with the current frame count.
  void Add(const std::string& what);
  // Whether some line is exactly `line`.
  bool Has(const std::string& line) const;
  void Clear() { lines.clear(); }
};

}  // namespace testing_support
