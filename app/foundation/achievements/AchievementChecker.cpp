/*
 * Links trophy rules to the progress store and the trophy manager. OnStart finds both services and
 * subscribes CheckAchievement to counter changes; derived checkers then use the matching helpers
 * here and pass a win on through UnlockAchievement. The helpers cope with a missing service by
 * doing nothing or returning an empty or false result.
 */
#include "app/foundation/achievements/AchievementChecker.h"

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"

namespace quor {

void AchievementChecker::OnStart() {
  AchievementManager* manager = AchievementManager::Instance();
  AchievementStringsManager* strings = AchievementStringsManager::Instance();
  // With either service missing, neither is remembered and nothing is subscribed, so HasServices
  // stays false.
  if (!manager || !strings) return;
  _manager = engine::Ref<AchievementManager>(manager);
  _stringsManager = engine::Ref<AchievementStringsManager>(strings);
  strings->OnStringsUpdated.Add(this, &AchievementChecker::CheckAchievement);
}

void AchievementChecker::OnDestroy() {
  // Must name the same object and method as the Add in OnStart, or the store would keep calling a
  // destroyed checker.
  if (AchievementStringsManager* strings = _stringsManager.Get())
    strings->OnStringsUpdated.Remove(this, &AchievementChecker::CheckAchievement);
}

bool AchievementChecker::HasServices() const { return _manager && _stringsManager; }

void AchievementChecker::UnlockAchievement(std::uint32_t id) {
  if (AchievementManager* manager = _manager.Get()) manager->UnlockAchievement(id);
}

bool AchievementChecker::IsAchievementAlreadyUnlocked(std::uint32_t id) const {
  const AchievementManager* manager = _manager.Get();
  return manager && manager->IsAchievementAlreadyUnlocked(id);
}

std::vector<std::string> AchievementChecker::GetStringsFromStringKey(const std::string& key) {
  const auto words = AchievementStringsManager::SplitString(key);
  return {words.begin(), words.end()};
}

bool AchievementChecker::MatchStringsAndValues(const std::vector<StringKeyValueStripped>& possibilities,
                                               const std::string& key, std::uint32_t value) const {
  for (const auto& p : possibilities)
    if (AchievementStringsManager::MatchString(p.StringKey, key) && p.Value <= value) return true;
  return false;
}

std::vector<std::vector<AchievementStringsTable::Entry>> AchievementChecker::MatchingCounters(
    const std::vector<StringKeyValueStripped>& possibilities) const {
  std::vector<std::vector<AchievementStringsTable::Entry>> out;
  out.reserve(possibilities.size());
  const AchievementStringsManager* strings = _stringsManager.Get();
  for (const auto& p : possibilities)
    out.push_back(strings ? strings->GetAllMatchingStrings(p.StringKey)
                          : std::vector<AchievementStringsTable::Entry>{});
  return out;
}

}  // namespace quor
