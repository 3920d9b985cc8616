#pragma once

#include <vector>

#include "app/foundation/achievements/AchievementChecker.h"

namespace quor {

// Unlocks a trophy when one counter reaches a threshold: for each row, in order, whose key equals the
// changed key exactly and whose value is at most the new count.
class SingleKeyAchievementChecker : public AchievementChecker {
 public:
  struct Fields {
    std::vector<StringKeyValue> stringKeyValues;
  };
  // Editor data.
  Fields fields;

  void CheckAchievement(const std::string& stringKey, std::uint32_t value) override;
  ENGINE_COPY_FIELDS(SingleKeyAchievementChecker, fields)
};

}  // namespace quor
