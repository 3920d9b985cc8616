#include "app/robot/useraction/UserActionIdTimeStamp.h"

#include <algorithm>

namespace quor {

std::string UserActionIdTimeStamp::GetCurrentTimeStamp() { return TimeStampOf(std::chrono::system_clock::now()); }

std::string UserActionIdTimeStamp::TimeStampOf(std::chrono::system_clock::time_point when) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
  return std::to_string(seconds < 0 ? 0 : seconds);
}

bool UserActionIdTimeStamp::IsValidId(std::string_view id) {
  // Nineteen digits hold every second a 64-bit count can name; longer text is no id of ours.
  return !id.empty() && id.size() <= 19 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace quor
