#pragma once

#include <cstdint>
#include <vector>

#include "app/foundation/achievements/AchievementChecker.h"

namespace quor {

// The rule of a multi-key checker: the possibilities, the trophy, and how many distinct counters
// must match (all possibilities together, or each on its own when UseLocalUniqueValue is set).
struct MultiKeyAchievement {
  std::vector<StringKeyValueStripped> StringsPossibilities;
  std::uint32_t AchievementId = 0;
  std::uint32_t UniqueValue = 0;
  bool UseLocalUniqueValue = false;
};

// Unlocks a trophy once enough distinct counters match its patterns: when the changed counter
// matches a possibility and reaches its value, and either every possibility has at least its
// LocalUniqueValue matching counters or, without local counts, all possibilities together have at
// least UniqueValue. "At least": a trophy whose count was passed between two checks is still won.
class MultiKeyAchievementChecker : public AchievementChecker {
 public:
  struct Fields {
    MultiKeyAchievement achievementStrings;
  };
  // Editor data.
  Fields fields;

  void CheckAchievement(const std::string& stringKey, std::uint32_t value) override;
  ENGINE_COPY_FIELDS(MultiKeyAchievementChecker, fields)
};

}  // namespace quor
