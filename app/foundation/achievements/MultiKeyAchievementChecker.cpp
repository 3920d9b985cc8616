/*
 * Tests the changed counter before gathering all matching ones, so that most of the work is
 * skipped for unrelated changes or a trophy already won.
 */
#include "app/foundation/achievements/MultiKeyAchievementChecker.h"

#include <set>
#include <string>

namespace quor {

void MultiKeyAchievementChecker::CheckAchievement(const std::string& stringKey, std::uint32_t value) {
  const MultiKeyAchievement rule = fields.achievementStrings;
  if (!HasServices() || IsAchievementAlreadyUnlocked(rule.AchievementId) ||
      !MatchStringsAndValues(rule.StringsPossibilities, stringKey, value))
    return;
  const auto matches = MatchingCounters(rule.StringsPossibilities);
  bool passes = true;
  if (rule.UseLocalUniqueValue) {
    for (std::size_t i = 0; i < matches.size(); ++i)
      passes = passes && matches[i].size() >= rule.StringsPossibilities[i].LocalUniqueValue;
  } else {
    // A set counts a key once even if several patterns match it: "A_B" fits both "A_*" and "*_B"
    // but adds only 1 towards UniqueValue.
    std::set<std::string> all;
    for (const auto& group : matches)
      for (const auto& entry : group) all.insert(entry.first);
    passes = all.size() >= rule.UniqueValue;
  }
  if (passes) UnlockAchievement(rule.AchievementId);
}

}  // namespace quor
