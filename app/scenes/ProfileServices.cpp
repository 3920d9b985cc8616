/*
 * Assembles two objects: one with the profile and trophy components that outlive a scene, and one
 * with the home page and its helpers. The trophy catalogue is read first, because the setup
 * callbacks fill the trophy manager and the checkers from it.
 */
#include "app/scenes/ProfileServices.h"

#include "app/foundation/achievements/AchievementCatalog.h"
#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/achievements/MultiKeyAchievementChecker.h"
#include "app/foundation/achievements/MultiKeyDistinctAchievementChecker.h"
#include "app/foundation/achievements/SingleKeyAchievementChecker.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/profile/ProfilePopupManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace quor {

MainPageManager& BuildProfileServices() {
  AchievementCatalog catalog;
  // If loading throws, the assignment never happens and the catalogue keeps its default state.
  // Building goes on with that, so profiles and the home page still work.
  try {
    catalog = AchievementCatalog::Load(AppFiles::AssetsFolder());
  } catch (const std::exception& e) {
    engine::Log::Error("The trophy catalogue cannot be read ({}); no trophies can be won.", e.what());
  }

  auto& profiles = engine::CreateObject("Profiles");
  profiles.AddComponent<ProfileManager>([](ProfileManager& m) { m.persistent = true; });
  profiles.AddComponent<AchievementStringsManager>([](AchievementStringsManager& m) { m.persistent = true; });
  profiles.AddComponent<AchievementManager>([&catalog](AchievementManager& m) {
    m.persistent = true;
    catalog.ApplyTo(m);
  });
  // The single-key rules share one checker, while the loops below add one component per rule. The
  // checkers set no persistent flag themselves; they sit on the same object as the managers that
  // do.
  profiles.AddComponent<SingleKeyAchievementChecker>(
      [&catalog](SingleKeyAchievementChecker& c) { c.fields.stringKeyValues = catalog.singleKey; });
  for (const auto& rule : catalog.multiKey)
    profiles.AddComponent<MultiKeyAchievementChecker>(
        [&rule](MultiKeyAchievementChecker& c) { c.fields.achievementStrings = rule; });
  for (const auto& rule : catalog.multiKeyDistinct)
    profiles.AddComponent<MultiKeyDistinctAchievementChecker>(
        [&rule](MultiKeyDistinctAchievementChecker& c) { c.fields.achievementStrings = rule; });

  auto& page = engine::CreateObject("Home page");
  auto& home = page.AddComponent<MainPageManager>();
  page.AddComponent<ProfileCreator>();
  page.AddComponent<ProfilePopupManager>();
  return home;
}

}  // namespace quor
