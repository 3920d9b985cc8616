/*
 * Counts the fulfilled possibilities of a rule after a counter change and unlocks the rungs that
 * this number reaches. The matching counters are gathered only once the early exits have passed.
 */
#include "app/foundation/achievements/MultiKeyDistinctAchievementChecker.h"

#include <algorithm>

namespace quor {

void MultiKeyDistinctAchievementChecker::CheckAchievement(const std::string& stringKey, std::uint32_t value) {
  const MultiKeyDistinctAchievement rule = fields.achievementStrings;
  const auto& ladder = rule.AchievementNumberOfChecksPairList;
  // An empty ladder counts as all unlocked, because all_of is true for an empty range.
  const bool allUnlocked = std::all_of(ladder.begin(), ladder.end(), [this](const AchievementNumberOfChecksPair& p) {
    return IsAchievementAlreadyUnlocked(p.AchievementId);
  });
  if (!HasServices() || allUnlocked || !MatchStringsAndValues(rule.StringsPossibilities, stringKey, value)) return;
  const auto matches = MatchingCounters(rule.StringsPossibilities);
  std::uint32_t fulfilled = 0;
  // With 3 and 1 matching counters and a LocalUniqueValue of 2 for both, fulfilled becomes 1.
  for (std::size_t i = 0; i < matches.size(); ++i)
    fulfilled += matches[i].size() >= rule.StringsPossibilities[i].LocalUniqueValue;
  for (const auto& rung : ladder)
    if (rung.NumberCheck <= fulfilled) UnlockAchievement(rung.AchievementId);
}

}  // namespace quor
