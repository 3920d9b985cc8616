#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/achievements/AchievementStringsTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class AchievementManager;
class AchievementStringsManager;

// One row of a single-key checker: the trophy is won once the counter with exactly this key reaches
// the value.
struct StringKeyValue {
  std::string StringKey;
  std::uint32_t Value = 0;
  std::uint32_t AchievementId = 0;
};

// One possibility of a multi-key checker: a key pattern ("*" stands for any one word), the value the
// counter that changed must reach, and how many distinct stored counters must match the pattern.
struct StringKeyValueStripped {
  std::string StringKey;
  std::uint32_t Value = 0;
  std::uint32_t LocalUniqueValue = 0;
};

// Base of the components that decide, from every counter change, which trophies to unlock. At its
// start-up, when both the trophy manager and the progress store exist, it remembers them and
// follows the store's OnStringsUpdated for as long as it exists.
class AchievementChecker : public engine::Component {
 public:
  // Called for every counter change with the key and its new count.
  virtual void CheckAchievement(const std::string& stringKey, std::uint32_t value) = 0;

 protected:
  void OnStart() override;
  void OnDestroy() override;

  // Passes an unlock to the manager when it exists.
  void UnlockAchievement(std::uint32_t id);
  bool IsAchievementAlreadyUnlocked(std::uint32_t id) const;
  // The words of a key, split at "_".
  static std::vector<std::string> GetStringsFromStringKey(const std::string& key);
  // Whether both services are there.
  bool HasServices() const;

  // Whether some possibility, in list order, matches the key and has a Value at most `value` (a
  // matching possibility with a higher Value does not end the search).
  bool MatchStringsAndValues(const std::vector<StringKeyValueStripped>& possibilities, const std::string& key,
                             std::uint32_t value) const;
  // The stored counters matching each possibility's pattern, in possibility order.
  std::vector<std::vector<AchievementStringsTable::Entry>> MatchingCounters(
      const std::vector<StringKeyValueStripped>& possibilities) const;

  engine::Ref<AchievementManager> _manager;
  engine::Ref<AchievementStringsManager> _stringsManager;
};

}  // namespace quor
