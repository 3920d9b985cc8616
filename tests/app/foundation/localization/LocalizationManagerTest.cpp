/*
 * Follows the localization manager from wake-up to lookups and language changes. At wake-up it
 * takes the device's language and regional formats; lookups then try the current language, after
 * that the fallback, and in the end give the key itself for a text or null for an asset. Device
 * settings and table files must therefore be in place before Wake is called. Tests that wake
 * several managers destroy each one and step the player before the next.
 */
#include "engine/text/Calendar.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/TextFormat.h"
#include "tests/app/foundation/localization/LocalizationFixture.h"

namespace localization_tests {
namespace {

TEST_F(Localization, TextsComeFromTheDeviceLanguageThenSilentlyFromTheFallbackThenAreTheKeyWithAWarning) {
  auto& manager = Wake();
  EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::Italian);
  EXPECT_EQ(manager.GetLocalizedString("hello"), "Ciao");
  EXPECT_EQ(manager.GetLocalizedString("only.english"), "Only in English");
  // Falling back for a text is silent, so the lookup of only.english has logged nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  // The tables hold hello in lower case. Keys are case-sensitive, so this result is the key handed
  // back and not the English text, as the warning below confirms.
  EXPECT_EQ(manager.GetLocalizedString("Hello"), "Hello");
  EXPECT_EQ(manager.GetLocalizedString("missing.key"), "missing.key");
  EXPECT_TRUE(log.HasWarning("Localization key not found in fallback language English: Hello"));
  EXPECT_TRUE(log.HasWarning("Localization key not found in fallback language English: missing.key"));
}

TEST_F(Localization, AssetsComeFromTheDeviceLanguageThenFromTheFallbackWithAWarningAndMustBeOfTheKindAskedFor) {
  auto& manager = Wake();
  EXPECT_EQ(manager.GetLocalizedAsset<Picture>("flag"), italianPicture);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

  EXPECT_EQ(manager.GetLocalizedAsset<Picture>("only.english.flag"), englishPicture);
  // Unlike a text, an asset found only in the fallback is reported, with the name of the language
  // that lacks it.
  EXPECT_TRUE(log.HasWarning("Localization key not found in language Italian: only.english.flag"));

  log.Clear();
  EXPECT_EQ(manager.GetLocalizedAsset<Picture>("missing.flag"), nullptr);
  EXPECT_TRUE(log.HasWarning("Localization key not found in fallback language English: missing.flag"));

  // An entry of another kind gives none, with only the fallback line of its lookup.
  log.Clear();
  // The jingle exists in English as a Sound, so the lookup succeeds and only the requested type
  // fails to match.
  EXPECT_EQ(manager.GetLocalizedAsset<Picture>("jingle"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NE(manager.GetLocalizedAsset<Sound>("jingle"), nullptr);
}

TEST_F(Localization, ALanguageChangeSetsCultureAndCodeAndIsAnnouncedOnlyWhenTheLanguageDiffers) {
  auto& manager = Wake();
  ASSERT_NE(manager.CurrentCulture(), nullptr);
  EXPECT_EQ(manager.CurrentCulture()->Name(), "it-IT");
  EXPECT_EQ(manager.CurrentLanguageISOCode(), "it");
  int changes = 0;
  auto counting = manager.OnLanguageChanged().Connect([&] { ++changes; });

  // Italian is already current, so nothing is announced.
  manager.SetLanguage(SystemLanguage::Italian);
  EXPECT_EQ(changes, 0);
  manager.SetLanguage(SystemLanguage::English);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::English);
  EXPECT_EQ(manager.CurrentCulture()->Name(), "en-US");
  EXPECT_EQ(manager.CurrentLanguageISOCode(), "en");
  EXPECT_EQ(manager.GetLocalizedString("hello"), "Hello");
  // Triggering announces without any change of language, which takes the count from 1 to 2.
  manager.TriggerLanguageChanged();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::English);
}

TEST_F(Localization, ADeviceLanguageWithoutDataIsAnsweredByTheFallbackAndTakesItsCulture) {
  for (SystemLanguage device : {SystemLanguage::German, SystemLanguage::Unknown}) {
    SCOPED_TRACE(platform::SystemLanguageName(device));
    // The device language is read when the manager wakes, so it is set first.
    locale->SetLanguage(device);
    auto& manager = Wake();
    // The manager goes on reporting the device's language even though texts, culture and code come
    // from the English data.
    EXPECT_EQ(manager.CurrentLanguage(), device);
    EXPECT_EQ(manager.GetLocalizedString("hello"), "Hello");
    EXPECT_EQ(manager.CurrentCulture()->Name(), "en-US");
    EXPECT_EQ(manager.CurrentLanguageISOCode(), "en");
    // The asset lookup names the language that has no data.
    EXPECT_EQ(manager.GetLocalizedAsset<Picture>("flag"), englishPicture);
    EXPECT_TRUE(log.HasWarning("Localization key not found in language " +
                               std::string(platform::SystemLanguageName(device)) + ": flag"));
    // The old manager must be gone before the next round wakes another.
    engine::Destroy(manager.GetSceneObject());
    player.Step();
  }
}

TEST_F(Localization, ARefusedOrMissingTableIsLoggedOnceAndTheOtherTablesStillAnswer) {
  struct Case {
    std::string italianTable;  // "" for no file at all
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"", "The language table Localization/it.json of Italian was refused: filesystem error: cannot open the file"},
      {"{\"hello\": \"Ciao\",", "The language table Localization/it.json of Italian was refused: "},
      {"{\"hello\": 5}", "was refused: the value of \"hello\" is a number, not a text"},
      {"{\"hello\": \"Ciao\", \"hello\": \"Salve\"}", "was refused: the key \"hello\" appears twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.italianTable);
    // Removing the file each round gives the first case its missing table and keeps one round's
    // text out of the next.
    std::filesystem::remove(folders->AssetsFolder() / "Localization" / "it.json");
    if (!c.italianTable.empty()) Write("it.json", c.italianTable);
    // A new data object for each round keeps whatever the previous one had loaded from answering.
    italian = Language("Italian", SystemLanguage::Italian, "it-IT", "it.json");
    // Tables are read at wake-up, so the log is cleared before it and not after.
    log.Clear();
    auto& manager = Wake();
    EXPECT_TRUE(log.HasError(c.logged));
    EXPECT_EQ(manager.GetLocalizedString("hello"), "Hello");
    EXPECT_EQ(manager.GetLocalizedString("bye"), "Goodbye");
    // Two lookups have passed since the refusal, and still there is just one error: the table is
    // not tried again for each key.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The culture comes from the language data and not from the table, so it survives the refusal.
    EXPECT_EQ(manager.CurrentCulture()->Name(), "it-IT");
    engine::Destroy(manager.GetSceneObject());
    player.Step();
  }
}

TEST_F(Localization, WithoutAFallbackOrAKnownCultureTheManagerStillAnswers) {
  // The code is changed before the manager wakes, because the culture is looked up then.
  italian->cultureCode = "xx-YY";
  auto& manager = engine::CreateObject("Localization").AddComponent<quor::LocalizationManager>([this](auto& m) {
    m.fields.supportedLanguages = {italian};
  });
  EXPECT_TRUE(log.HasError("The LocalizationManager has no fallback language"));
  EXPECT_TRUE(log.HasWarning("The culture code \"xx-YY\" of Italian names no known culture."));
  EXPECT_EQ(manager.CurrentCulture(), nullptr);
  // Without a culture there is no language code to give, so the answer is an empty text.
  EXPECT_EQ(manager.CurrentLanguageISOCode(), "");
  EXPECT_EQ(manager.GetLocalizedString("hello"), "Ciao");
  EXPECT_EQ(manager.GetLocalizedString("only.english"), "only.english");
  EXPECT_TRUE(log.HasWarning("Localization key not found in fallback language (none): only.english"));
}

TEST_F(Localization, TheDeviceRegionalFormatsBecomeTheCurrentCultureAtWakeUp) {
  struct Case {
    std::string numbers, dates;
    std::string number;  // 1234.5 with two decimals
    std::string date;    // 2024-03-05 in the short date pattern
  };
  // Number and date formats are set apart from each other: en-US with en-GB gives 1,234.50 but
  // 05/03/2024. A bare language is enough, since en dates like en-US. An unknown or empty name
  // leads to the neutral formats, 1,234.50 and 03/05/2024.
  const std::vector<Case> cases = {
      {"it-IT", "it-IT", "1.234,50", "05/03/2024"}, {"en-US", "en-GB", "1,234.50", "05/03/2024"},
      {"it-IT", "en-US", "1.234,50", "3/5/2024"},   {"it", "en", "1.234,50", "3/5/2024"},
      {"de-DE", "", "1,234.50", "03/05/2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers + " " + c.dates);
    locale->SetNumberFormatLocale(c.numbers);
    locale->SetDateFormatLocale(c.dates);
    auto& manager = Wake();
    EXPECT_EQ(engine::TextFormat::Format("{0:N2}", 1234.5), c.number);
    EXPECT_EQ(engine::TextFormat::Format("{0:d}", *engine::Calendar::FromParts(2024, 3, 5, 0, 0, 0, 0)), c.date);
    engine::Destroy(manager.GetSceneObject());
    player.Step();
  }
  // The log is not cleared between rounds, so the line from the last case can be checked here.
  EXPECT_TRUE(log.HasInfo("The text module has no culture for de-DE"));
}

}  // namespace
}  // namespace localization_tests
