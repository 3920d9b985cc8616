#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/achievements/Achievement.h"

namespace quor {

// The stored form of a profile's unlocks: a JSON array in unlock order of objects with exactly "Id"
// (an integer) and "UnlockDate" (the local date and time in ISO 8601 with fractional seconds and the
// UTC offset, "2024-03-05T14:07:08.1234567+01:00"), indented by two spaces; "[]" for none.
class UnlockedAchievementsFile {
 public:
  // The longest file and the most unlocks a reader accepts.
  static constexpr std::size_t MaxBytes = std::size_t{1024} * 1024;
  static constexpr std::size_t MaxEntries = 10'000;

  static std::string Write(const std::vector<UnlockedAchievement>& unlocks);
  // The unlocks of a file text, their dates as local times. Throws engine::FormatException naming the
  // fault when the text is longer than MaxBytes, is not JSON, is not an array of at most MaxEntries
  // such objects, an id is not an unsigned 32-bit integer or a date is not one with its offset.
  static std::vector<UnlockedAchievement> Read(std::string_view json);
};

}  // namespace quor
