#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/foundation/binding/BindingBase.h"
#include "engine/graphics/Sprite.h"
#include "engine/values/DateTime.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// One trophy of the catalogue, as the catalogue file describes it.
struct Achievement {
  std::uint32_t Id = 0;
  std::shared_ptr<engine::Sprite> Icon;

  // The localization keys of its texts: "trophy.<id>.title" and "trophy.<id>.description".
  std::string Title() const { return "trophy." + std::to_string(Id) + ".title"; }
  std::string Description() const { return "trophy." + std::to_string(Id) + ".description"; }
};

// One stored unlock: the trophy and the local date and time it was won.
struct UnlockedAchievement {
  std::uint32_t Id = 0;
  engine::DateTime UnlockDate;

  // An unlock of this trophy now.
  static UnlockedAchievement Now(std::uint32_t id);
};

// One entry of the trophy list that the profile page shows: a catalogue trophy with its unlock date
// when the signed-in profile has won it.
class CombinedAchievement : public Lumard::Binding::BindingBase {
 public:
  CombinedAchievement() = default;
  CombinedAchievement(std::uint32_t id, std::string title, std::string description,
                      std::shared_ptr<engine::Sprite> icon, std::optional<engine::DateTime> unlockDate);
  CombinedAchievement(const Achievement& achievement, std::optional<engine::DateTime> unlockDate = std::nullopt);

  std::uint32_t Id() const { return id_; }
  void Id(std::uint32_t value) { SetProperty(id_, value, "Id"); }
  const std::string& Title() const { return title_; }
  void Title(const std::string& value) { SetProperty(title_, value, "Title"); }
  const std::string& Description() const { return description_; }
  void Description(const std::string& value) { SetProperty(description_, value, "Description"); }
  const std::shared_ptr<engine::Sprite>& Icon() const { return icon_; }
  void Icon(const std::shared_ptr<engine::Sprite>& value) { SetProperty(icon_, value, "Icon"); }
  // Present only when the trophy is unlocked.
  const std::optional<engine::DateTime>& UnlockDate() const { return unlockDate_; }
  void UnlockDate(const std::optional<engine::DateTime>& value) { SetProperty(unlockDate_, value, "UnlockDate"); }

  ENGINE_DESCRIBED(CombinedAchievement)

 private:
  std::uint32_t id_ = 0;
  std::string title_;
  std::string description_;
  std::shared_ptr<engine::Sprite> icon_;
  std::optional<engine::DateTime> unlockDate_;
};

}  // namespace quor
