/*
 * Builds the trophy records: an unlock stamped with local time, and the bindable entry that joins
 * a catalogue trophy to its optional unlock date. The entry holds localization keys, not finished
 * text.
 */
#include "app/foundation/achievements/Achievement.h"

#include "engine/text/Calendar.h"

namespace quor {

UnlockedAchievement UnlockedAchievement::Now(std::uint32_t id) {
  // The offset is looked up for this same instant: 10:00 UTC with an offset of two hours becomes
  // 12:00, marked Local.
  const engine::DateTime utc = engine::Calendar::UtcNow();
  return {id, engine::DateTime(utc.Ticks() + engine::Calendar::LocalOffsetTicks(utc), engine::DateTimeKind::Local)};
}

CombinedAchievement::CombinedAchievement(std::uint32_t id, std::string title, std::string description,
                                         std::shared_ptr<engine::Sprite> icon,
                                         std::optional<engine::DateTime> unlockDate)
    : id_(id),
      title_(std::move(title)),
      description_(std::move(description)),
      icon_(std::move(icon)),
      unlockDate_(unlockDate) {}

CombinedAchievement::CombinedAchievement(const Achievement& achievement, std::optional<engine::DateTime> unlockDate)
    : CombinedAchievement(achievement.Id, achievement.Title(), achievement.Description(), achievement.Icon,
                          unlockDate) {}

void CombinedAchievement::Describe(engine::PropertyTableBuilder<CombinedAchievement>& table) {
  // These names equal the ones the setters pass to SetProperty; rename a property in both places.
  table.Add("Id", &CombinedAchievement::Id);
  table.Add("Title", &CombinedAchievement::Title);
  table.Add("Description", &CombinedAchievement::Description);
  table.Add("Icon", &CombinedAchievement::Icon);
  table.Add("UnlockDate", &CombinedAchievement::UnlockDate);
}

}  // namespace quor
