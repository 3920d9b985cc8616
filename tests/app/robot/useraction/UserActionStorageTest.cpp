/*
 * Runs the user action storage against a real folder on a test device and checks both its answers
 * and the files it leaves behind. Each action has its own file named by its id, and an index lists
 * the ids and names in order; the tests damage, remove or block one of these and then see what the
 * storage makes of it. Most state lives on disk, so many tests keep the index text before a call
 * and compare it afterwards to prove that a refused call wrote nothing to it. StorageRun starts
 * the storage, which also triggers the start-up clean-up that the last test relies on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/robot/useraction/UserActionFile.h"
#include "engine/core/Exceptions.h"
#include "engine/io/AtomicFile.h"
#include "tests/app/robot/useraction/UserActionStorageFixture.h"
#include "tests/support/LogWatcher.h"

namespace useraction_tests {
namespace {

using profile_tests::Device;
using profile_tests::ReadFile;
using profile_tests::WriteFile;
using quor::UserActionStripped;

// Keeps the order of the entries, so comparing the result checks the index order as well as its
// contents.
std::vector<std::string> Ids(const std::vector<UserActionStripped>& entries) {
  std::vector<std::string> ids;
  ids.reserve(entries.size());
  for (const auto& e : entries) ids.push_back(e.Id());
  return ids;
}

// Checks the message as well as the type, as the same exception type may carry other errors. A
// call that returns normally is recorded as a failure, and an exception of another type passes
// through and fails the test.
void ExpectNotFound(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "expected \"UserAction wasn't found\"";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "UserAction wasn't found");
  }
}

TEST(UserActionStorage, SavingWithNoProfileCreatesTheSharedFolderFileAndIndexAndReadsBackEqual) {
  Device device;
  StorageRun run(device);
  testing_support::LogWatcher log;
  auto action = Recorded("1700000000", "wave");
  run.storage->SaveUserAction(action);

  EXPECT_TRUE(fs::exists(Shared(device) / "1700000000.quor"));
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json"),
            "[\n  {\n    \"Id\": \"1700000000\",\n    \"Name\": \"wave\",\n    \"Index\": 0\n  }\n]");
  EXPECT_TRUE(log.HasInfo("Saved user action with id: 1700000000"));

  auto back = run.storage->GetUserAction("1700000000");
  ASSERT_TRUE(back);
  // Comparing the written bytes covers everything the file format stores, without listing the
  // fields here.
  EXPECT_EQ(quor::UserActionFile::Write(*back), quor::UserActionFile::Write(action));
  EXPECT_EQ(*back->RotationList(), *action.RotationList());
  EXPECT_EQ(run.storage->GetUserActionByName("wave")->Id(), "1700000000");
  // Lookup by name is case-sensitive.
  EXPECT_FALSE(run.storage->GetUserActionByName("Wave"));
}

TEST(UserActionStorage, ASignedInProfileHasItsOwnFolderAndSigningOutSwitchesBack) {
  Device device;
  StorageRun run(device);
  auto shared = Recorded("1700000001", "shared");
  run.storage->SaveUserAction(shared);
  // Kept from before the sign-in, to show later that a save under the profile leaves the shared
  // index alone.
  const std::string sharedIndex = ReadFile(Shared(device) / "UserActionsIds.json");

  run.SignIn("1600000000");
  auto own = Recorded("1700000002", "own");
  run.storage->SaveUserAction(own);
  // The profile's folder lies inside the shared one and is named by the profile id, so the shared
  // folder holds directories besides action files.
  EXPECT_TRUE(fs::exists(Shared(device) / "1600000000" / "1700000002.quor"));
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), std::vector<std::string>{"1700000002"});
  // While a profile is signed in, the shared actions cannot be reached even by their exact id.
  EXPECT_FALSE(run.storage->GetUserAction("1700000001"));
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json"), sharedIndex);

  run.scene.profiles->ResetCurrentProfile();
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), std::vector<std::string>{"1700000001"});
}

TEST(UserActionStorage, AnIdTakenInTheFolderMovesOnToTheNextFreeSecond) {
  Device device;
  StorageRun run(device);
  auto first = Recorded("1700000000", "a");
  run.storage->SaveUserAction(first);
  // An unlisted file (left by a crash between the two writes) holds its id as well.
  WriteFile(Shared(device) / "1700000001.quor", "left over");
  auto second = Recorded("1700000000", "b");
  run.storage->SaveUserAction(second);

  // 1700000000 is listed and 1700000001 has a file, so 1700000002 is the first free id. The save
  // writes it back into the caller's action, which is why the action is passed as a variable and
  // must be read again afterwards.
  EXPECT_EQ(second.Id(), "1700000002");
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), (std::vector<std::string>{"1700000000", "1700000002"}));
  EXPECT_EQ(run.storage->GetUserAction("1700000000")->Name(), "a");
  EXPECT_EQ(run.storage->GetUserAction("1700000002")->Name(), "b");
  // The leftover file is stepped over, not overwritten or removed.
  EXPECT_EQ(ReadFile(Shared(device) / "1700000001.quor"), "left over");
}

TEST(UserActionStorage, AReplacedActionKeepsItsFileNameAndMovesToTheEndOfTheIndex) {
  Device device;
  StorageRun run(device);
  run.SaveNamed({"1", "2", "3"});
  auto edited = *run.storage->GetUserAction("2");
  // The 30 recorded samples end at 29/30 of a second, about 0.967, so a start of 0.5 lies inside
  // the recording.
  edited.StartTime(0.5f);
  edited.Duration(edited.EndTime() - 0.5f);
  run.storage->ReplaceUserAction(edited);

  // The entry moves from the middle to the end, so the index order is that of the last write and
  // not of the ids.
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), (std::vector<std::string>{"1", "3", "2"}));
  EXPECT_FLOAT_EQ(run.storage->GetUserAction("2")->StartTime(), 0.5f);

  // Unlisted, or listed with its file gone: refused, and the index stays as it is.
  const std::string index = ReadFile(Shared(device) / "UserActionsIds.json");
  ExpectNotFound([&] { run.storage->ReplaceUserAction(Recorded("9", "x")); });
  // Id 3 stays in the index but loses its file, the second way in which a replace has nothing to
  // replace.
  fs::remove(Shared(device) / "3.quor");
  ExpectNotFound([&] { run.storage->ReplaceUserAction(Recorded("3", "x")); });
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json"), index);
  // The refused replace must not bring the missing file back.
  EXPECT_FALSE(fs::exists(Shared(device) / "3.quor"));
}

TEST(UserActionStorage, DeleteUnlistsAndRemovesTheFileAndSucceedsWhenTheFileIsAlreadyGone) {
  Device device;
  StorageRun run(device);
  run.SaveNamed({"1", "2", "3"});
  testing_support::LogWatcher log;
  run.storage->DeleteUserAction("2");
  EXPECT_FALSE(fs::exists(Shared(device) / "2.quor"));
  EXPECT_TRUE(log.HasInfo("Deleted user action with id: 2"));

  fs::remove(Shared(device) / "3.quor");
  // The entry is still listed, so the delete goes through and the missing file only causes a
  // warning.
  run.storage->DeleteUserAction("3");
  EXPECT_TRUE(log.HasWarning("The file of user action 3 was already gone"));
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), std::vector<std::string>{"1"});

  // The entry is gone by now, so a second delete is refused: being listed is what counts, not
  // having a file.
  ExpectNotFound([&] { run.storage->DeleteUserAction("3"); });
  EXPECT_TRUE(fs::exists(Shared(device) / "1.quor"));
}

// Text that is not decimal digits never becomes a path: it names no stored action, so loads give
// none (and a play falls through to the built-in moves), edits and deletes are not found, and a save
// is refused before anything is written.
TEST(UserActionStorage, IdsThatAreNotDigitsNameNoStoredAction) {
  Device device;
  StorageRun run(device);
  auto kept = Recorded("1", "n");
  run.storage->SaveUserAction(kept);
  // This lies one level above the action folder, exactly where the id "../secret" would lead if it
  // were joined into a path.
  WriteFile(device.Data() / "secret.quor", "outside");
  const std::string index = ReadFile(Shared(device) / "UserActionsIds.json");

  // "1/../1" would resolve to the stored action's own file, so it shows that the text of the id is
  // checked and not just where the path ends up.
  for (const std::string id : {"forward", "../secret", "", "1/../1", " 1", "12345678901234567890"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(run.storage->GetUserAction(id));
    ExpectNotFound([&] { run.storage->DeleteUserAction(id); });
    // Starts from a good action and changes only the id, so the id is the one reason for the
    // refusals below.
    auto bad = Recorded("1", "n");
    bad.Id(id);
    ExpectNotFound([&] { run.storage->ReplaceUserAction(bad); });
    // Saving reports a bad argument, whereas replace and delete treat the same id as one that was
    // not found.
    EXPECT_THROW(run.storage->SaveUserAction(bad), engine::ArgumentException);
  }
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json"), index);
  EXPECT_EQ(ReadFile(device.Data() / "secret.quor"), "outside");
}

TEST(UserActionStorage, AFileTheReaderRefusesFailsItsLoadAndStaysInPlace) {
  Device device;
  StorageRun run(device);
  auto a = Recorded("5", "n");
  run.storage->SaveUserAction(a);
  // The index still lists 5, so the load gets as far as the file's contents. It then throws, which
  // keeps a damaged action apart from an unknown one, for which the load returns nothing.
  WriteFile(Shared(device) / "5.quor", "not a message");
  EXPECT_THROW(run.storage->GetUserAction("5"), engine::FormatException);
  EXPECT_EQ(ReadFile(Shared(device) / "5.quor"), "not a message");
}

TEST(UserActionStorage, ADamagedIndexIsKeptAsideAndRebuiltFromTheReadableFiles) {
  Device device;
  StorageRun run(device);
  // These ids tell numeric order from the others: sorted as text they would be 100, 20, 3, and the
  // order of saving is 20, 3, 100.
  run.SaveNamed({"20", "3", "100"});
  WriteFile(Shared(device) / "7.quor", "unreadable");
  WriteFile(Shared(device) / "UserActionsIds.json", "[{\"Id\": 3");
  testing_support::LogWatcher log;

  const auto entries = run.storage->RetrieveUserActions();
  // The rebuilt list is in numeric order and leaves out 7, whose file could not be read.
  EXPECT_EQ(Ids(entries), (std::vector<std::string>{"3", "20", "100"}));
  // Names come back too, because each action file holds its own name and the damaged index is not
  // needed for it.
  EXPECT_EQ(entries[2].Name(), "n100");
  EXPECT_TRUE(log.HasError("The user action index"));
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json.damaged"), "[{\"Id\": 3");
  EXPECT_EQ(ReadFile(Shared(device) / "7.quor"), "unreadable");
  // The rebuilt index is on disk, so the next read needs no repair.
  log.Clear();
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), (std::vector<std::string>{"3", "20", "100"}));
  EXPECT_FALSE(log.HasError("The user action index"));
}

// A rebuilt index that cannot be written (here every temporary name it draws is taken) must leave the
// damaged one where it was, so that the next read repairs it; without it the folder would look empty.
TEST(UserActionStorage, ADamagedIndexWhoseRebuildCannotBeWrittenStaysInPlaceAndIsRepairedNextTime) {
  Device device;
  StorageRun run(device);
  run.SaveNamed({"20", "3"});
  WriteFile(Shared(device) / "UserActionsIds.json", "[{\"Id\": 3");
  // Puts the normal name source back however the test ends; otherwise later tests in the same
  // process would keep drawing the fixed name.
  struct Restore {
    ~Restore() { engine::AtomicFile::UseNameSource(nullptr); }
  } restore;
  // Every draw now gives the same name, so the single file created below is enough to block each
  // attempt.
  engine::AtomicFile::UseNameSource([] { return std::uint64_t{0}; });
  const fs::path taken = Shared(device) / "UserActionsIds.json.tmp-0000000000000000";
  WriteFile(taken, "someone else's");
  testing_support::LogWatcher log;

  EXPECT_THROW(run.storage->RetrieveUserActions(), fs::filesystem_error);
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json"), "[{\"Id\": 3");
  // The damaged text is found under both names, so it was copied aside before the failed write and
  // not moved.
  EXPECT_EQ(ReadFile(Shared(device) / "UserActionsIds.json.damaged"), "[{\"Id\": 3");

  fs::remove(taken);
  // With the name free again, the same call repairs the index, as the damaged text was still in
  // place to trigger it.
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), (std::vector<std::string>{"3", "20"}));
  auto a = Recorded("30", "n30");
  run.storage->SaveUserAction(a);
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), (std::vector<std::string>{"3", "20", "30"}));
}

TEST(UserActionStorage, AMissingIndexIsEmptyAndTheFirstSaveCreatesIt) {
  Device device;
  StorageRun run(device);
  EXPECT_TRUE(run.storage->RetrieveUserActions().empty());
  // Reading alone must not create the folder.
  EXPECT_FALSE(fs::exists(Shared(device)));
  ExpectNotFound([&] { run.storage->DeleteUserAction("1"); });
}

// The start-up clean-up removes the shared folder's fresh recordings that were never named, in one
// index rewrite: an entry whose file is gone is dropped and the rest go on; a file the reader refuses
// is kept; names of spaces count as names; the profiles' folders are not looked at.
TEST(UserActionStorage, StartUpRemovesTheSharedNamelessActionsAndKeepsWhatItCannotRead) {
  Device device;
  {
    // This run has to end before the next one starts, because the clean-up happens when a storage
    // starts and not while these actions are being saved.
    StorageRun run(device);
    for (auto [id, name] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"1", std::nullopt}, {"2", "kept"}, {"3", ""}, {"4", std::nullopt}, {"5", "  "}, {"6", std::nullopt}}) {
      auto a = Recorded(id, name);
      run.storage->SaveUserAction(a);
    }
    fs::remove(Shared(device) / "1.quor");
    WriteFile(Shared(device) / "6.quor", "unreadable");
    // Saved while signed in, the nameless action 9 goes to the profile's folder, outside the reach
    // of the clean-up.
    run.SignIn("1600000000");
    auto own = Recorded("9", std::nullopt);
    run.storage->SaveUserAction(own);
    run.scene.profiles->ResetCurrentProfile();
  }
  StorageRun run(device, true);
  auto& log = *run.log;
  // Entry 1 goes because its file is missing, 3 and 4 because an empty name counts as none. 2 and
  // the spaces of 5 are names, and 6 stays listed because its file cannot be read.
  EXPECT_EQ(Ids(run.storage->RetrieveUserActions()), (std::vector<std::string>{"2", "5", "6"}));
  for (const char* id : {"3", "4"}) EXPECT_FALSE(fs::exists(Shared(device) / (std::string(id) + ".quor")));
  EXPECT_TRUE(log.HasInfo("Deleted user action with id: 4"));
  EXPECT_TRUE(log.HasWarning("The nameless user action 1 has no file"));
  EXPECT_EQ(ReadFile(Shared(device) / "6.quor"), "unreadable");
  EXPECT_TRUE(fs::exists(Shared(device) / "1600000000" / "9.quor"));
}

}  // namespace
}  // namespace useraction_tests
