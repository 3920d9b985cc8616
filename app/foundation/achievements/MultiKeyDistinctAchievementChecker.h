#pragma once

#include <cstdint>
#include <vector>

#include "app/foundation/achievements/AchievementChecker.h"

namespace quor {

// One rung of a distinct ladder: the trophy won once this many possibilities are fulfilled.
struct AchievementNumberOfChecksPair {
  std::uint32_t AchievementId = 0;
  std::uint32_t NumberCheck = 0;
};

// The rule of a distinct ladder: the possibilities and the rungs.
struct MultiKeyDistinctAchievement {
  std::vector<StringKeyValueStripped> StringsPossibilities;
  std::vector<AchievementNumberOfChecksPair> AchievementNumberOfChecksPairList;
};

// A ladder of trophies over the number of fulfilled possibilities (those with at least their
// LocalUniqueValue matching counters): when the changed counter matches a possibility and reaches
// its value, every rung at or below that number is unlocked, in ladder order, so a rung passed
// between two checks is still won.
class MultiKeyDistinctAchievementChecker : public AchievementChecker {
 public:
  struct Fields {
    MultiKeyDistinctAchievement achievementStrings;
  };
  // Editor data.
  Fields fields;

  void CheckAchievement(const std::string& stringKey, std::uint32_t value) override;
  ENGINE_COPY_FIELDS(MultiKeyDistinctAchievementChecker, fields)
};

}  // namespace quor
