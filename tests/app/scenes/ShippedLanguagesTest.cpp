/*
 * Checks the shipped language tables against each other and against the keys that the app asks
 * for. The fixture registers services with the real assets, a temporary data folder and a device
 * language that a test can change. The key test boots the full app once per language, walks
 * through its scenes, collects the keys they hold and searches the log for failed lookups. The
 * locale has to be set before Boot, since the app takes its language from the device at start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/localization/AppLanguages.h"
#include "app/foundation/localization/LanguageTable.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/localization/LocalizeBase.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfilePopupManager.h"
#include "app/robot/defaultactions/BuiltInMoveTable.h"
#include "app/robot/defaultactions/DefaultActionBase.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/font/RichTextParser.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/locale/ScriptedDeviceLocale.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"

namespace {

using platform::SystemLanguage;

// Returning a set makes tables comparable by their keys alone, whatever their order and texts.
std::set<std::string> KeysOf(const quor::LanguageStrings& table) {
  std::set<std::string> keys;
  for (const auto& [key, text] : table) keys.insert(key);
  return keys;
}

// Every scene of the app booted in turn with the shipped assets and a device in `language`, with the
// robot simulated and every permission granted.
class ShippedLanguages : public ::testing::Test {
 protected:
  // The folders and the locale come from member initializers, so they are ready here; the tests
  // keep the locale to change it later.
  ShippedLanguages() {
    platform::Services::Register<platform::IAppFolders>(folders);
    platform::Services::Register<platform::IDeviceLocale>(locale);
    // The coding screen's palette lists the stored programs.
    std::filesystem::create_directories(folders->DataFolder());
    platform::Services::Register<platform::IPreferenceStore>(
        std::make_shared<platform::SqlitePreferenceStore>(folders->DataFolder() / "prefs.sqlite"));
    platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    for (const char* p : {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"})
      permissions->SetGranted(p, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
  }

  // The keys that the booted scenes hold as editor data.
  std::set<std::string> KeysInScene() const {
    std::set<std::string> keys;
    for (auto* view : engine::FindObjectsOfType<quor::LocalizeBase>(true)) keys.insert(view->fields.localizationKey);
    // Moves without a key are left out, since they have no name to look up.
    for (auto* move : engine::FindObjectsOfType<quor::DefaultActionBase>(true))
      if (!move->action.LocalizationString.empty()) keys.insert(move->action.LocalizationString);
    // The manager may be absent, in which case the scene simply adds no trophy keys.
    if (auto* trophies = quor::AchievementManager::Instance())
      for (const quor::Achievement& trophy : trophies->fields.Achievements) {
        keys.insert(trophy.Title());
        keys.insert(trophy.Description());
      }
    return keys;
  }

  // Declared before the log and the services' objects, so it is destroyed after them.
  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TemporaryAppFolders> folders =
      std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets());
  std::shared_ptr<platform::ScriptedDeviceLocale> locale = std::make_shared<platform::ScriptedDeviceLocale>();
};

TEST_F(ShippedLanguages, EveryShippedTableReadsAndHoldsTheSameKeysAsEnglish) {
  // Builds the tables straight from the assets; no scene is booted in this test.
  quor::AppLanguages languages = quor::AppLanguages::Make();
  std::set<std::string> english = KeysOf(languages.english->LocalizationDictionary());
  EXPECT_FALSE(english.empty());
  for (const auto& language : languages.All()) {
    SCOPED_TRACE(language->name);
    // Equality of the sets catches both a key missing from a translation and one that English
    // lacks. English itself is in the loop too, which adds the check for empty texts.
    EXPECT_EQ(KeysOf(language->LocalizationDictionary()), english);
    for (const auto& [key, text] : language->LocalizationDictionary()) EXPECT_FALSE(text.empty()) << key;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedLanguages, EveryKeyTheAppAsksForHasAnEnglishText) {
  std::set<std::string> english = KeysOf(quor::AppLanguages::Make().english->LocalizationDictionary());
  // Built-in moves come from a table in the code rather than from a scene, so their keys are
  // checked separately.
  for (const quor::BuiltInMove& move : quor::BuiltInMoveTable::All())
    if (!move.nameKey.empty()) {
      EXPECT_TRUE(english.count(std::string(move.nameKey))) << move.id;
    }

  // The scenes, run for a while in each shipped language and in one without a table: any key they
  // look up without a text shows in the log.
  for (SystemLanguage device : {SystemLanguage::English, SystemLanguage::Italian, SystemLanguage::French}) {
    SCOPED_TRACE(platform::SystemLanguageName(device));
    locale->SetLanguage(device);
    engine::SceneList list = quor::BuildSceneList();
    // Has to be read before the list is moved into Boot.
    int count = list.Count();
    player.Boot(std::move(list));
    for (int scene = 0; scene < count; ++scene) {
      // Boot has already opened scene 0, so only the later ones are loaded here.
      if (scene > 0) player.Context().Scenes().LoadNow(scene);
      // Three seconds of frames let views that look up their texts after the start do so, and a
      // failed lookup then reaches the log.
      player.StepSeconds(3);
      std::set<std::string> keys = KeysInScene();
      // Only the first scene must hold keys; later scenes may have none, and the condition is then
      // true without looking.
      EXPECT_TRUE(scene > 0 || !keys.empty());
      EXPECT_TRUE(scene > 0 || keys.count("trophy.34.description")) << "the shipped trophies are in the home scene";
      for (const std::string& key : keys) EXPECT_TRUE(english.count(key)) << key;
    }
    ASSERT_NE(quor::LocalizationManager::Instance(), nullptr);
    // The manager reports the device's language even when no table exists for it.
    EXPECT_EQ(quor::LocalizationManager::Instance()->CurrentLanguage(), device);
    // The persistent manager keeps its language; the next boot makes it afresh.
    engine::Destroy(quor::LocalizationManager::Instance()->GetSceneObject());
    // Destruction is completed by a frame, so one has to pass before the next boot.
    player.Step();
  }
  // One watcher covers all three languages, so a single pass at the end finds a failed lookup from
  // whichever boot it came.
  for (const engine::LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find("Localization key not found"), std::string::npos) << entry.message;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedLanguages, TheProfilePageSpeaksTheDeviceLanguage) {
  locale->SetLanguage(SystemLanguage::Italian);
  player.Boot(quor::BuildSceneList());
  player.Step();
  // The "<" in the name tests that the popup escapes it: unescaped, it could be read as the start
  // of a tag.
  quor::ProfileCreator::Instance()->CreateProfile("Ada <3", "1", true);
  auto* popups = quor::ProfilePopupManager::Instance();
  popups->PopupModeRequested(quor::ProfilePopupMode::DeleteProfile);
  // Parsing removes the popup's own markup, leaving the sentence as the user sees it.
  const std::string shown = engine::RichTextParser::Parse(*popups->DeleteProfileTextString1(), {}).PlainText();
  EXPECT_EQ(shown, "Vuoi eliminare il profilo Ada <3?");

  const auto trophies = quor::AchievementManager::Instance()->GetAllAchievements();
  ASSERT_FALSE(trophies.empty());
  auto* texts = quor::LocalizationManager::Instance();
  // A trophy's title and description are keys rather than texts, so they go through the manager to
  // become Italian.
  EXPECT_EQ(texts->GetLocalizedString(trophies.front()->Title()), "Primo avvio");
  EXPECT_EQ(texts->GetLocalizedString(trophies.front()->Description()),
            "Avvia un programma a blocchi per la prima volta.");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
