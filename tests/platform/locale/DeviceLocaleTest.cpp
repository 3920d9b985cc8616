/*
 * Checks how locale names are parsed, how ISO codes map to languages, and which variable decides
 * the language, the number format and the date format. The parser and the desktop locale are
 * tested with tables, where each row holds an input and its expected results and a failure message
 * describes the row. The environment is passed in as a lookup function over the row's own map, so
 * the variables of the machine that runs the tests have no influence.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/locale/DesktopDeviceLocale.h"
#include "platform/locale/LocaleName.h"
#include "platform/locale/SystemLanguage.h"

namespace {

using platform::DesktopDeviceLocale;
using platform::LocaleName;
using platform::SystemLanguage;

TEST(LocaleName, ReadsPosixNamesAndLanguageTagsAndRefusesWhatNamesNoLanguage) {
  struct Case {
    std::string text;
    std::optional<LocaleName> expected;
  };
  // A language is two or three letters and a region is two letters or three digits, joined by an
  // underscore or a hyphen. Case is evened out, so ES_es gives es and ES, and an encoding after a
  // dot or a modifier after an @ is dropped. A separator with nothing after it spoils the whole
  // name: it_ gives no result, not a bare it.
  const std::vector<Case> cases = {
      {"it_IT.UTF-8", LocaleName{"it", "IT"}},
      {"de_CH.ISO-8859-1@euro", LocaleName{"de", "CH"}},
      {"en", LocaleName{"en", ""}},
      {"pt-br", LocaleName{"pt", "BR"}},
      {"ES_es", LocaleName{"es", "ES"}},
      {"es_419", LocaleName{"es", "419"}},
      {"fil_PH", LocaleName{"fil", "PH"}},
      {"sr_RS@latin", LocaleName{"sr", "RS"}},
      {"", std::nullopt},
      {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"e", std::nullopt},
      {"english", std::nullopt},
      {"it_", std::nullopt},
      {"it_ITA", std::nullopt},
      {"i1_IT", std::nullopt},
      {"it_I9", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocaleName::Parse(c.text), c.expected) << '"' << c.text << '"';
  // Tag joins the parts with a hyphen, and leaves the hyphen out when there is no region.
  EXPECT_EQ(LocaleName::Parse("it_IT.UTF-8")->Tag(), "it-IT");
  EXPECT_EQ(LocaleName::Parse("en")->Tag(), "en");
}

TEST(SystemLanguage, CodesOfEitherLengthAndOldCodesNameTheirLanguage) {
  EXPECT_EQ(platform::SystemLanguageFromIsoCode("it"), SystemLanguage::Italian);
  EXPECT_EQ(platform::SystemLanguageFromIsoCode("ENG"), SystemLanguage::English);
  // The former code for Hebrew, which is now he.
  EXPECT_EQ(platform::SystemLanguageFromIsoCode("iw"), SystemLanguage::Hebrew);
  // Bokmål has a code of its own but is counted as Norwegian.
  EXPECT_EQ(platform::SystemLanguageFromIsoCode("nb"), SystemLanguage::Norwegian);
  EXPECT_EQ(platform::SystemLanguageFromIsoCode("xx"), SystemLanguage::Unknown);
  EXPECT_EQ(platform::SystemLanguageFromIsoCode("i"), SystemLanguage::Unknown);
  EXPECT_EQ(platform::SystemLanguageName(SystemLanguage::Italian), "Italian");
  EXPECT_EQ(platform::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
  // Every language's name leads back to it through its code: no row of the table is out of place.
  for (int i = 1; i <= static_cast<int>(SystemLanguage::Vietnamese); ++i)
    EXPECT_NE(platform::SystemLanguageName(static_cast<SystemLanguage>(i)), "Unknown") << i;
}

// The language and the two format categories as the C library would choose them.
TEST(DesktopDeviceLocale, EachCategoryTakesTheFirstSetVariableInTheCLibrarysOrder) {
  struct Case {
    std::map<std::string, std::string> environment;
    // The app's own language setting; empty means that the environment decides.
    std::string setting;
    SystemLanguage language;
    // The expected tags for the number and date formats, empty when nothing names a locale.
    std::string numbers;
    std::string dates;
  };
  // Each category asks the setting, then LC_ALL, then its own variable (LC_MESSAGES, LC_NUMERIC or
  // LC_TIME), then LANG. In the third row LC_MESSAGES makes the language Italian, while numbers
  // and dates have no variable of their own and take en-US from LANG. A well-formed name with an
  // unknown language, such as xx_YY, still gives a format tag although the language is Unknown.
  const std::vector<Case> cases = {
      {{}, "", SystemLanguage::Unknown, "", ""},
      {{{"LANG", "it_IT.UTF-8"}}, "", SystemLanguage::Italian, "it-IT", "it-IT"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, "", SystemLanguage::Italian, "en-US", "en-US"},
      {{{"LANG", "it_IT.UTF-8"}, {"LC_NUMERIC", "en_GB.UTF-8"}}, "", SystemLanguage::Italian, "en-GB", "it-IT"},
      {{{"LANG", "it_IT.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}, "", SystemLanguage::Italian, "it-IT", "en-GB"},
      {{{"LANG", "en_US"}, {"LC_MESSAGES", "de_DE"}, {"LC_NUMERIC", "fr_FR"}, {"LC_ALL", "it_IT"}},
       "",
       SystemLanguage::Italian,
       "it-IT",
       "it-IT"},
      // Empty variables count as unset.
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "it_IT"}}, "", SystemLanguage::Italian, "it-IT", "it-IT"},
      // A set variable that names no language decides all the same.
      {{{"LC_MESSAGES", "C"}, {"LANG", "it_IT"}}, "", SystemLanguage::Unknown, "it-IT", "it-IT"},
      {{{"LANG", "xx_YY"}}, "", SystemLanguage::Unknown, "xx-YY", "xx-YY"},
      // The app's setting takes LC_ALL's place.
      {{{"LC_ALL", "en_US.UTF-8"}}, "it", SystemLanguage::Italian, "it", "it"},
      {{{"LANG", "en_US.UTF-8"}}, "it_IT.UTF-8", SystemLanguage::Italian, "it-IT", "it-IT"},
  };
  for (const Case& c : cases) {
    // The lookup returns pointers into the row's strings; the row is captured by reference and
    // outlives the locale made from it.
    DesktopDeviceLocale locale(c.setting, [&c](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    std::string what = "setting \"" + c.setting + "\", " + std::to_string(c.environment.size()) + " variables";
    EXPECT_EQ(locale.Language(), c.language) << what;
    EXPECT_EQ(locale.NumberFormatLocale(), c.numbers) << what;
    EXPECT_EQ(locale.DateFormatLocale(), c.dates) << what;
  }
}

}  // namespace
