#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/foundation/achievements/Achievement.h"
#include "app/foundation/achievements/AchievementChecker.h"
#include "app/foundation/achievements/MultiKeyAchievementChecker.h"
#include "app/foundation/achievements/MultiKeyDistinctAchievementChecker.h"

namespace quor {

class AchievementManager;

// The trophies as data: the catalogue, the popup timings, the platinum rule and the checkers' rule
// tables, read from "Achievements/Achievements.json" in the assets folder, with each trophy's picture
// "Trophies/<id>.png" beside it.
//
// The file is one object: "popupDuration" and "popupQueueDelay" (seconds), "platinumAvailable",
// "PlatinumAchievementId", "achievements" (objects with "Id" and "tier", the picture's colour, which
// the app does not read), "singleKey" (rows with "StringKey", "Value", "AchievementId"), "multiKey"
// (rules with "AchievementId", "UniqueValue", "UseLocalUniqueValue", "StringsPossibilities") and
// "multiKeyDistinct" (rules with "StringsPossibilities" and "AchievementNumberOfChecksPairList");
// a possibility has "StringKey", "Value" and "LocalUniqueValue", a rung "AchievementId" and
// "NumberCheck".
struct AchievementCatalog {
  static constexpr std::size_t MaxBytes = std::size_t{1024} * 1024;

  std::vector<Achievement> achievements;
  float popupDuration = 3.0f;
  float popupQueueDelay = 0.5f;
  bool platinumAvailable = false;
  std::uint32_t platinumAchievementId = 0;
  std::vector<StringKeyValue> singleKey;
  std::vector<MultiKeyAchievement> multiKey;
  std::vector<MultiKeyDistinctAchievement> multiKeyDistinct;

  // The catalogue of a file text, without pictures. Throws engine::FormatException naming the fault
  // when the text is longer than MaxBytes, is not of the shape above (a member missing, of the wrong
  // type or unknown), a trophy id is there twice, or a rule names a trophy the catalogue lacks.
  static AchievementCatalog Read(std::string_view json);
  // The catalogue shipped in the assets folder, with the pictures that can be read (a missing one is a
  // warning and leaves the trophy without picture). Throws what Read throws, and
  // std::filesystem::filesystem_error when the file cannot be read.
  static AchievementCatalog Load(const std::filesystem::path& assetsFolder);

  // Gives the manager the catalogue, timings and platinum rule.
  void ApplyTo(AchievementManager& manager) const;
};

}  // namespace quor
