#include "app/foundation/achievements/SingleKeyAchievementChecker.h"

namespace quor {

void SingleKeyAchievementChecker::CheckAchievement(const std::string& stringKey, std::uint32_t value) {
  // The rows are copied: an unlock runs views and further counts, which may not change them, but a
  // copy costs little against a dangling reference.
  const std::vector<StringKeyValue> rows = fields.stringKeyValues;
  for (const auto& row : rows)
    if (row.StringKey == stringKey && row.Value <= value) UnlockAchievement(row.AchievementId);
}

}  // namespace quor
