/*
 * Builds each line from the text, "@" and the frame count read at the call, so "update" alone
 * never matches "update@3".
 */
#include "support/FrameJournal.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace testing_support {

void FrameJournal::Add(const std::string& what) {
  lines.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

bool FrameJournal::Has(const std::string& line) const {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testing_support
