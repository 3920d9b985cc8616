#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quor {

// Ids of new records (user actions, profiles): the UTC time in whole seconds since 1970 as decimal text.
class UserActionIdTimeStamp {
 public:
  // The id for a record created now.
  static std::string GetCurrentTimeStamp();
  // The id for a record created at this moment (times before 1970 give "0").
  static std::string TimeStampOf(std::chrono::system_clock::time_point when);
  // Whether text can be an id and so a file or folder name: 1 to 19 decimal digits and nothing else.
  static bool IsValidId(std::string_view id);
};

}  // namespace quor
