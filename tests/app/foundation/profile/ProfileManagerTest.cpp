/*
 * Runs the profile manager against real files and a real preference database in a temporary
 * folder, and checks saving, sign-in, deletion, recovery of the list, choice of ids and the mode.
 * Each test makes a Device first and an AppRun on it second, so the run ends before its folders
 * are removed. A restart is a second AppRun on the same Device. Sign-in is checked across the
 * manager, the trophy and progress stores and the stored ProfileId, which have to name the same
 * profile.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace profile_tests {
namespace {

using quor::MenuSections;
using quor::ProfileMode;
using testing_support::LogWatcher;

// Keeps the order of the list, so a comparison checks the order of the entries as well as their
// presence.
std::vector<std::string> Ids(const quor::ProfileManager& m) {
  std::vector<std::string> out;
  for (const auto& p : *m.Profiles()) out.push_back(p->Id());
  return out;
}

TEST(ProfileManagerTest, AProfileIsStoredSignedInRestoredAtTheNextStartAndSignedOut) {
  Device device;
  {
    AppRun run(device);
    auto& m = *run.scene.profiles;
    EXPECT_TRUE(m.Profiles()->empty()) << "no list file means an empty list";
    EXPECT_EQ(m.ProfileCurrentMode(), ProfileMode::None);
    LogWatcher log;
    Saved(m, "1700000000", "Ada", "4");
    EXPECT_TRUE(log.HasInfo("Saved profile with id: 1700000000"));
    // The whole text is compared, which fixes the order of the keys, the indent of two spaces and
    // the absence of a final line break. The list file repeats the same object one level deeper
    // inside an array.
    EXPECT_EQ(ReadFile(device.Data() / "Profiles" / "1700000000.json"),
              "{\n  \"Id\": \"1700000000\",\n  \"Name\": \"Ada\",\n  \"ProfileIconId\": \"4\"\n}");
    EXPECT_EQ(ReadFile(device.Data() / "ProfilesId.json"),
              "[\n  {\n    \"Id\": \"1700000000\",\n    \"Name\": \"Ada\",\n    \"ProfileIconId\": \"4\"\n  }\n]");

    // Leaves the home section first, so the later check for Home shows that signing in moved the
    // page there.
    run.scene.home->SetSection(MenuSections::ProfilePage);
    m.LoadProfile("1700000000");
    ASSERT_TRUE(m.CurrentProfile());
    EXPECT_EQ(m.CurrentProfile()->Name(), "Ada");
    EXPECT_TRUE(m.SignedIn());
    EXPECT_EQ(m.ProfileCurrentMode(), ProfileMode::SignedIn);
    EXPECT_EQ(run.prefs->GetString("ProfileId"), "1700000000");
    EXPECT_EQ(run.scene.home->CurrentSection(), MenuSections::Home);
    EXPECT_TRUE(m.ShowProfileButton());
    EXPECT_EQ(run.scene.achievements->AchievementNumberString(), "0/5");
    // Signing in to a profile without earlier data writes an empty file to each of the two stores:
    // an array for trophies, an object for progress counters.
    EXPECT_EQ(ReadFile(device.Data() / "Achievements" / "1700000000.json"), "[]");
    EXPECT_EQ(ReadFile(device.Data() / "AchievementStrings" / "1700000000.json"), "{}");
    // While a profile is signed in the key gains an underscore and the id; after signing out, the
    // same call returns the bare key.
    EXPECT_EQ(quor::ProfileManager::ProfileScopedKey("BasketBestScore"), "BasketBestScore_1700000000");
  }
  {
    // The next start: the list comes back from disk, and the stored id signs the profile in.
    AppRun run(device);
    auto& m = *run.scene.profiles;
    EXPECT_EQ(Ids(m), std::vector<std::string>{"1700000000"});
    m.LoadProfile(run.prefs->GetString("ProfileId"));
    EXPECT_EQ(m.CurrentProfile()->Id(), "1700000000");

    // Signing out has to clear the manager, the stored id and the user of both stores together.
    // Were the stored id to remain, a later start could sign the profile in again.
    m.ResetCurrentProfile();
    EXPECT_FALSE(m.CurrentProfile());
    EXPECT_FALSE(m.SignedIn());
    EXPECT_EQ(m.ProfileCurrentMode(), ProfileMode::UnsignedIn);
    EXPECT_FALSE(run.prefs->HasKey("ProfileId"));
    EXPECT_FALSE(run.scene.strings->CurrentUserId());
    EXPECT_FALSE(run.scene.achievements->CurrentUserId());
    EXPECT_EQ(quor::ProfileManager::ProfileScopedKey("BasketBestScore"), "BasketBestScore");
  }
}

TEST(ProfileManagerTest, SavingAnEditedProfileReplacesItsFileAndMovesItsEntryToTheEnd) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  auto first = Saved(m, "100", "First");
  Saved(m, "200", "Second");
  // Changes the object that was saved, not the one in the list. Saving drops the old entry for id
  // 100 and appends a new one, so the order goes from 100, 200 to 200, 100.
  first->Name("First, renamed");
  m.SaveProfile(first);
  EXPECT_EQ(Ids(m), (std::vector<std::string>{"200", "100"}));
  EXPECT_EQ(m.Profiles()->back()->Name(), "First, renamed");
  EXPECT_NE(m.Profiles()->back(), first) << "the list holds fresh objects read from disk";
  EXPECT_NE(ReadFile(device.Data() / "Profiles" / "100.json").find("First, renamed"), std::string::npos);
}

// Each way a sign-in can fail, with a profile "1" signed in before: the error names the fault, the
// first profile stays signed in with its counters, and the file at fault is left as it was.
TEST(ProfileManagerTest, ASignInThatCannotReadEverythingChangesNothing) {
  struct Case {
    const char* name;
    const char* id;
    const char* fileToSpoil;  // relative to the data folder, with {} for the id
    const char* content;
    const char* message;  // empty: a FormatException
  };
  // A row without a file to spoil leaves the disk alone, a file without content is removed, and a
  // file with content is overwritten. The last two rows spoil data other than the profile file, so
  // the profile itself reads well and the sign-in still has to fail before anything has been
  // switched over.
  const Case cases[] = {
      {"an id not in the list", "9", nullptr, nullptr, "Profile wasn't found"},
      {"a listed profile whose file is gone", "2", "Profiles/2.json", nullptr, "Profile wasn't found"},
      {"a profile file holding null", "2", "Profiles/2.json", "null", "Profile was null"},
      {"a profile file that is not JSON", "2", "Profiles/2.json", "{\"Id\": \"2\", ", ""},
      {"a profile file of another profile", "2", "Profiles/2.json", "{\"Id\": \"3\", \"Name\": \"x\"}", ""},
      {"an unreadable achievements file", "2", "Achievements/2.json", "[{\"Id\": 1}]", ""},
      {"an unreadable progress file", "2", "AchievementStrings/2.json", "{\"Coding_Play\": -1}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    AppRun run(device);
    auto& m = *run.scene.profiles;
    Saved(m, "1", "One");
    Saved(m, "2", "Two");
    m.LoadProfile("1");
    // Gives profile 1 a counter of 1, so the check after the failed sign-in can tell its kept
    // progress from a store that was emptied or replaced.
    quor::AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
    if (c.fileToSpoil) {
      const fs::path spoiled = device.Data() / c.fileToSpoil;
      if (c.content) {
        WriteFile(spoiled, c.content);
      } else {
        fs::remove(spoiled);
      }
    }
    try {
      m.LoadProfile(c.id);
      ADD_FAILURE() << "the sign-in succeeded";
    } catch (const engine::FormatException&) {
      // The kind of error is checked along with its text: a row that expects a message fails here,
      // because its message is not empty, and a row with an empty message fails in the other
      // handler. An exception of another type fails the test by escaping.
      EXPECT_STREQ(c.message, "");
    } catch (const engine::InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(m.CurrentProfile()->Id(), "1");
    EXPECT_EQ(run.prefs->GetString("ProfileId"), "1");
    EXPECT_EQ(run.scene.achievements->CurrentUserId(), "1");
    EXPECT_EQ(run.scene.strings->CurrentUserId(), "1");
    EXPECT_EQ(run.scene.strings->GetStringValue("Coding_Play"), 1u);
    // A file that cannot be read must not be overwritten with fresh data, so its bytes are
    // compared with what the row wrote.
    if (c.fileToSpoil && c.content) {
      EXPECT_EQ(ReadFile(device.Data() / c.fileToSpoil), c.content);
    }
  }
}

TEST(ProfileManagerTest, DeletingTheSignedInProfileRemovesEverythingItOwnsButItsBestScores) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  Saved(m, "1", "Keep");
  Saved(m, "2", "Gone");
  m.LoadProfile("2");
  quor::AchievementStringsFactory::SaveStringIncremental({"Gesture", "Led"});
  // The profile's own actions lie in a folder named after its id, while shared actions lie
  // directly in UserActions. Deletion must remove the folder 2 and leave its neighbour 7.quor.
  WriteFile(device.Data() / "UserActions" / "2" / "5.quor", "action");
  WriteFile(device.Data() / "UserActions" / "2" / "UserActionsIds.json", "[]");
  WriteFile(device.Data() / "UserActions" / "7.quor", "a shared action");
  // Three keys that deletion treats differently: the programs of profile 2 go, while the shared
  // programs and the best score of profile 2 stay.
  run.prefs->SetString("program_2", "[]");
  run.prefs->SetString("program", "[]");
  run.prefs->SetInt("BasketBestScore_2", 12);

  LogWatcher log;
  // Without an id the call deletes the signed-in profile, here 2, and also signs it out.
  m.DeleteProfile();
  EXPECT_TRUE(log.HasInfo("Deleted profile with id: 2"));
  EXPECT_FALSE(m.SignedIn());
  EXPECT_FALSE(run.prefs->HasKey("ProfileId"));
  EXPECT_EQ(Ids(m), std::vector<std::string>{"1"});
  for (const char* gone : {"Profiles/2.json", "Achievements/2.json", "AchievementStrings/2.json", "UserActions/2"})
    EXPECT_FALSE(fs::exists(device.Data() / gone)) << gone;
  EXPECT_FALSE(run.prefs->HasKey("program_2"));
  EXPECT_TRUE(run.prefs->HasKey("program")) << "the shared programs stay";
  EXPECT_EQ(run.prefs->GetInt("BasketBestScore_2"), 12) << "best scores stay";
  EXPECT_TRUE(fs::exists(device.Data() / "UserActions" / "7.quor"));
  EXPECT_TRUE(fs::exists(device.Data() / "Profiles" / "1.json"));
}

TEST(ProfileManagerTest, DeletingAnotherProfileLeavesTheSignedInOneAndItsStoredId) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  Saved(m, "1", "Signed in");
  Saved(m, "2", "Other");
  m.LoadProfile("1");
  m.DeleteProfile("2");
  EXPECT_EQ(m.CurrentProfile()->Id(), "1");
  EXPECT_EQ(run.prefs->GetString("ProfileId"), "1");

  // The stored id goes when it names the deleted profile, also with nobody signed in.
  Saved(m, "3", "Restored at the next start");
  m.ResetCurrentProfile();
  // Writes the stored id directly, which gives the state of a start where an id is stored but no
  // profile has been signed in yet.
  run.prefs->SetString("ProfileId", "3");
  m.DeleteProfile("3");
  EXPECT_FALSE(run.prefs->HasKey("ProfileId"));
}

TEST(ProfileManagerTest, AProfileWhoseFileIsGoneIsDeletedWithoutErrorAndAnUnknownOneChangesNothing) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  Saved(m, "1", "One");
  Saved(m, "2", "Two");
  // Only the file goes; the list still holds the entry, so the deletion has to work from the list
  // and accept that the file is missing.
  fs::remove(device.Data() / "Profiles" / "2.json");
  EXPECT_NO_THROW(m.DeleteProfile("2"));
  EXPECT_EQ(Ids(m), std::vector<std::string>{"1"});

  const std::string list = ReadFile(device.Data() / "ProfilesId.json");
  // The first deletion took 2 off the list, so the same call now names an unknown profile. It must
  // throw without rewriting the list file.
  EXPECT_THROW(m.DeleteProfile("2"), engine::InvalidOperationException);
  EXPECT_EQ(ReadFile(device.Data() / "ProfilesId.json"), list);
}

// Ids become paths: text that is not decimal digits names no profile, so nothing outside a profile's
// own files is read or deleted through it.
TEST(ProfileManagerTest, IdsThatAreNotDecimalDigitsNameNoProfileAndReachNoFile) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  Saved(m, "1", "One");
  // Joined to the UserActions folder, an empty id would name the shared folder itself. This file
  // shows that a deletion with such an id did not reach it.
  WriteFile(device.Data() / "UserActions" / "7.quor", "a shared action");
  WriteFile(device.root / "x.json", "{\"Id\": \"1\"}");
  // The last entry is a full-width digit one, which takes several bytes in UTF-8, so only the
  // ASCII digits may count as decimal digits.
  for (const char* bad : {"", "../x", "1/../1", " 1", "1 ", "-1", "１"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(m.LoadProfile(bad), engine::InvalidOperationException);
    EXPECT_THROW(m.DeleteProfile(bad), engine::InvalidOperationException);
    auto profile = std::make_shared<quor::Profile>("Mallory", "1");
    profile->Id(bad);
    // Loading and deleting treat a bad id as a profile that does not exist, while saving reports
    // it as a bad argument, hence the different exception type.
    EXPECT_THROW(m.SaveProfile(profile), engine::ArgumentException);
  }
  EXPECT_TRUE(fs::exists(device.Data() / "UserActions" / "7.quor"));
  EXPECT_TRUE(fs::exists(device.root / "x.json"));
  EXPECT_EQ(Ids(m), std::vector<std::string>{"1"});
}

TEST(ProfileManagerTest, AnUnreadableListIsRecoveredFromTheProfileFilesAndKeptAsideBeforeARewrite) {
  Device device;
  {
    AppRun run(device);
    Saved(*run.scene.profiles, "20", "Twenty");
    Saved(*run.scene.profiles, "3", "Three");
  }
  // This is well-formed JSON, but its id is not made of digits, so the list has to be refused for
  // its content and not just for its syntax.
  WriteFile(device.Data() / "ProfilesId.json", "[{\"Id\": \"../../x\"}]");
  // Recovery goes through the Profiles folder, so a file there that holds no profile must not
  // become an entry.
  WriteFile(device.Data() / "Profiles" / "notes.txt", "not a profile");
  LogWatcher* log = nullptr;
  // The list is read while AppRun is being constructed, so a watcher made after that would miss
  // the error. The callback creates it during the boot, and the unique_ptr below takes ownership;
  // declared after the run, it is destroyed before it.
  AppRun run(device, [&log] { log = new LogWatcher(); });
  std::unique_ptr<LogWatcher> owned(log);
  auto& m = *run.scene.profiles;
  EXPECT_TRUE(log->HasError("The profile list cannot be read"));
  // The order is numeric: compared as text, 20 would come before 3.
  EXPECT_EQ(Ids(m), (std::vector<std::string>{"3", "20"})) << "recovered in id order";
  m.LoadProfile("20");
  EXPECT_EQ(m.CurrentProfile()->Name(), "Twenty");

  // The first save after the recovery rewrites the list file, and the damaged text has to be kept
  // under another name. Exactly one such copy is expected, with its bytes unchanged.
  Saved(m, "40", "Forty");
  EXPECT_EQ(Ids(m), (std::vector<std::string>{"3", "20", "40"}));
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(device.Data())) {
    if (!entry.path().filename().string().starts_with("ProfilesId.json.damaged-")) continue;
    ++asides;
    EXPECT_EQ(ReadFile(entry.path()), "[{\"Id\": \"../../x\"}]");
  }
  EXPECT_EQ(asides, 1);
}

TEST(ProfileManagerTest, AFreeIdSkipsIdsOfListedProfilesAndDataLeftByFormerOnes) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  Saved(m, "100", "Made this second");
  EXPECT_EQ(m.FreeProfileId("100"), "101");
  // Ids 101 to 104 each have one kind of leftover data and no entry in the list. Counting up from
  // 100, which is listed, the search passes all four and ends at 105. Reusing one of them would
  // hand a new profile the data of a former one.
  WriteFile(device.Data() / "Achievements" / "101.json", "[]");
  WriteFile(device.Data() / "AchievementStrings" / "102.json", "{}");
  fs::create_directories(device.Data() / "UserActions" / "103");
  WriteFile(device.Data() / "Profiles" / "104.json", "{}");
  EXPECT_EQ(m.FreeProfileId("100"), "105");
  // An id that is already free comes back as it is.
  EXPECT_EQ(m.FreeProfileId("99"), "99");
  EXPECT_THROW(m.FreeProfileId("x"), engine::ArgumentException);
}

TEST(ProfileManagerTest, ModeRequestsSetTheModeAndRefuseNumbersOutsideIt) {
  Device device;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  m.ProfileModeRequested(1);
  EXPECT_EQ(m.ProfileCurrentMode(), ProfileMode::UnsignedIn);
  LogWatcher log;
  // A number outside the modes is logged and ignored, so the mode set by the request before it
  // stays.
  m.ProfileModeRequested(7);
  EXPECT_EQ(m.ProfileCurrentMode(), ProfileMode::UnsignedIn);
  EXPECT_TRUE(log.HasWarning("There is no profile mode 7"));
}

TEST(ProfileManagerTest, TheHomePageShowsTheProfileButtonOnItsHomeAndGamesSectionsOnly) {
  Device device;
  AppRun run(device);
  // The rows run in order on one page, so they also cover changes between two sections that both
  // show the button and returns from sections that hide it.
  const std::pair<MenuSections, bool> cases[] = {
      {MenuSections::Home, true},     {MenuSections::Calibration, false},   {MenuSections::RealTimeSelection, false},
      {MenuSections::Profile, false}, {MenuSections::ProfilePage, false},   {MenuSections::GamesSelection, true},
      {MenuSections::Home, true},     {MenuSections::GamesSelection, true}, {MenuSections::Profile, false},
  };
  for (const auto& [section, shown] : cases) {
    run.scene.home->SetSection(section);
    EXPECT_EQ(run.scene.home->CurrentSection(), section);
    EXPECT_EQ(run.scene.profiles->ShowProfileButton(), shown) << static_cast<int>(section);
  }
}

}  // namespace
}  // namespace profile_tests
