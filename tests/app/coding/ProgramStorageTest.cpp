/*
 * Checks how programs become JSON text in the preference store and how that text is read back. A
 * test saves through ProgramSaver or plants raw text with prefs->SetString, then compares the
 * stored text, the records from ProgramsLoader and the list that ProgramDeleter returns. The key
 * follows the signed-in profile, "program" for nobody and "program_17" for id 17, so a test signs
 * in before it touches the store. EveryKind and GoldenBlock describe the same sixteen blocks, one
 * as records and one as text, and have to change together.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/coding/ProgramDeleter.h"
#include "app/coding/ProgramJson.h"
#include "app/coding/ProgramSaver.h"
#include "app/coding/ProgramsLoader.h"
#include "tests/app/coding/StorageFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;
using quor::ProgramData;

std::vector<std::string> Names(const std::vector<ProgramData>& programs) {
  std::vector<std::string> names;
  names.reserve(programs.size());
  for (const auto& p : programs) names.push_back(p.Name.value_or("<none>"));
  return names;
}

// A program that holds a block of every kind, with the parameters each kind carries.
ProgramData EveryKind() {
  // One column per kind, pushed in order of the type number, so columns[n] holds the block of type
  // n and the indices below pick a kind.
  std::vector<std::shared_ptr<quor::ColumnData>> columns;
  for (int type = 0; type <= 15; ++type) {
    auto block = CodingStorage::Block(static_cast<BlockType>(type));
    block->Id("id" + std::to_string(type));
    // Set explicitly because an untouched block has -1 for Column and Row, while the golden text
    // expects the type number and 0.
    block->Column(type);
    block->Row(0);
    columns.push_back(CodingStorage::Column({block}));
  }
  auto& move = *columns[2]->blocks[0];
  move.MovementType(quor::MovementType::LEFT);
  move.Duration(0.1f);
  auto& led = *columns[5]->blocks[0];
  led.LedStatus(quor::LedStatus::Fade);
  auto& arms = *columns[6]->blocks[0];
  arms.UserActionType(quor::UserActionType::BOXING);
  arms.ActionId("LeftHook");
  columns[8]->blocks[0]->LoopCount(3);
  // Mixes a two-byte UTF-8 character with double quotes: the golden text expects the character as
  // raw bytes and the quotes escaped.
  columns[9]->blocks[0]->ProgramName("Ciao \xC3\xA8 \"q\"");
  columns[14]->blocks[0]->Duration(2.5f);
  // An id made of digits is still text and has to be stored in quotes.
  columns[15]->blocks[0]->ActionId("1700000000");
  return CodingStorage::Program("Tutto \xE2\x98\x85", std::move(columns));
}

// Builds the expected text of one block by hand, without the JSON code under test. The result is
// compared byte for byte, so the order of the names and the absence of spaces are part of the
// check.
std::string GoldenBlock(int type, const std::string& changes) {
  // The defaults of every member, with the members a kind changes replaced below.
  std::string id = "\"id" + std::to_string(type) + "\"";
  // Entries pair with the names below by index. Id, Type, Column and Row follow what EveryKind
  // sets; the others are what a new block holds.
  std::string members[15] = {
      id,      std::to_string(type), "0", "0", "null", "0", "0", "false", "1.0", "3", "1", "null",
      "false", std::to_string(type), "0"};
  static const char* names[15] = {"Id",        "Type",        "MovementType", "UserActionType", "ActionId",
                                  "LedType",   "LedStatus",   "ArmsClosed",   "Duration",       "Speed",
                                  "LoopCount", "ProgramName", "IsPreview",    "Column",         "Row"};
  // `changes` is "index=value;..." for the members that differ.
  size_t pos = 0;
  // For "2=2;8=0.1" the first pass finds eq 1 and end 3 and sets members[2] to 2. The second
  // starts at 4, finds no further ';', takes the end of the string and sets members[8] to 0.1; pos
  // is then past the size and the loop stops. A value must not contain ';', and text values bring
  // their own JSON quotes.
  while (pos < changes.size()) {
    size_t eq = changes.find('=', pos);
    size_t end = changes.find(';', eq);
    if (end == std::string::npos) end = changes.size();
    members[std::stoi(changes.substr(pos, eq - pos))] = changes.substr(eq + 1, end - eq - 1);
    pos = end + 1;
  }
  std::string text = "{";
  for (int i = 0; i < 15; ++i) text += (i ? ",\"" : "\"") + std::string(names[i]) + "\":" + members[i];
  return text + "}";
}

using ProgramStorageTest = CodingStorage;

TEST_F(ProgramStorageTest, AProgramOfEveryBlockKindIsStoredAsTheCompactGoldenText) {
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(EveryKind()));
  std::string golden = "[{\"Index\":0,\"Name\":\"Tutto \xE2\x98\x85\",\"Columns\":[";
  for (int type = 0; type <= 15; ++type) {
    // Kinds without a case below pass an empty string and are expected with the base values alone.
    std::string changes;
    if (type == 2) changes = "2=2;8=0.1";
    if (type == 5) changes = "6=3";
    if (type == 6) changes = "3=1;4=\"LeftHook\"";
    if (type == 8) changes = "10=3";
    if (type == 9) changes = "11=\"Ciao \xC3\xA8 \\\"q\\\"\"";
    if (type == 14) changes = "8=2.5";
    if (type == 15) changes = "4=\"1700000000\"";
    golden += (type ? ",{\"blocks\":[" : "{\"blocks\":[") + GoldenBlock(type, changes) + "]}";
  }
  golden += "]}]";
  // Nobody is signed in, so the list lies under the plain key.
  EXPECT_EQ(prefs->GetString("program"), golden);

  // And it reads back to the same records.
  auto programs = quor::ProgramsLoader::Instance().Load();
  ASSERT_EQ(programs.size(), 1u);
  // Comparing the dumps covers what ToJson writes and looks through the shared pointers, which
  // would otherwise compare by address.
  EXPECT_EQ(quor::ProgramJson::ToJson(programs[0]).dump(), quor::ProgramJson::ToJson(EveryKind()).dump());
}

// Widening 0.1f to double would print 0.10000000149011612. The text has to be the shortest one
// that gives the same float back, with ".0" on whole numbers.
TEST_F(ProgramStorageTest, DurationIsWrittenShortestAndAlwaysWithAFraction) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case& c : {Case{1.0f, "1.0"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{0.3f, "0.3"}, Case{12.0f, "12.0"},
                        Case{1.7f, "1.7"}, Case{0.0f, "0.0"}}) {
    auto block = Block(BlockType::MOVE);
    block->Duration(c.seconds);
    // The name stays "D", so each save replaces the one before and index 0 below is the current
    // case.
    ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("D", {Column({block})})));
    std::string text = prefs->GetString("program");
    // The comma closes the match, so "1.0" cannot be found inside a longer number that begins the
    // same way.
    EXPECT_NE(text.find(std::string("\"Duration\":") + c.text + ","), std::string::npos) << c.text << " in " << text;
    EXPECT_EQ(quor::ProgramsLoader::Instance().Load()[0].Columns[0]->blocks[0]->Duration(), c.seconds);
  }
}

TEST_F(ProgramStorageTest, SaveReplaceAndDeleteWorkOnTheKeyOfTheSignedInProfile) {
  auto& saver = quor::ProgramSaver::Instance();
  auto& deleter = quor::ProgramDeleter::Instance();
  int saves = 0;
  int deletes = 0;
  auto onSave = saver.OnSave.Connect([&] { ++saves; });
  auto onDelete = deleter.OnDelete.Connect([&] { ++deletes; });

  // One operation and the state expected after it: key is where the list should lie, after holds
  // the names in stored order. Steps build on each other, so their order matters.
  struct Step {
    const char* profile;  // "" for nobody
    const char* op;       // "save", "delete"
    const char* name;
    const char* key;
    std::vector<std::string> after;
  };
  const std::vector<Step> steps = {
      {"", "save", "A", "program", {"A"}},
      {"", "save", "B", "program", {"A", "B"}},
      {"", "save", "A", "program", {"A", "B"}},       // replaced in place
      {"", "save", "a", "program", {"A", "B", "a"}},  // names are case-sensitive
      {"17", "save", "C", "program_17", {"C"}},       // a profile does not see the shared list
      {"17", "delete", "A", "program_17", {"C"}},     // no match: written back unchanged
      {"17", "delete", "C", "program_17", {}},
      {"17", "delete", "C", "program_17", {}},  // empty: nothing written, no event
      {"", "delete", "B", "program", {"A", "a"}},
  };
  int expectedSaves = 0;
  int expectedDeletes = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.op) + " " + s.name + " as '" + s.profile + "'");
    if (*s.profile) {
      SignIn(s.profile);
    } else {
      SignOut();
    }
    if (std::string(s.op) == "save") {
      auto block = Block(BlockType::MOVE);
      // The count rises through OnSave and is 0, 1 and 2 at the first three saves, so the first
      // "A" has speed 0 and its replacement 2.
      block->Speed(static_cast<int>(saves));  // tells the replaced program from the old one
      EXPECT_TRUE(saver.Save(Program(s.name, {Column({block})})));
      ++expectedSaves;
    } else {
      // Read before the delete, since an empty list afterwards may also mean that the last program
      // was just removed. The event is expected for a non-empty list even when no name matches,
      // which makes three deletes over the table.
      bool wasEmpty = quor::ProgramsLoader::Instance().Load().empty();
      EXPECT_EQ(Names(deleter.Delete(Program(s.name))), s.after);
      if (!wasEmpty) ++expectedDeletes;
    }
    EXPECT_EQ(Names(quor::ProgramsLoader::Instance().Load()), s.after);
    // Looks at the named key directly, so a list written under another profile's key would show. A
    // missing key counts as an empty list.
    auto raw = quor::ProgramJson::Parse(prefs->GetString(s.key, "[]"));
    EXPECT_EQ(raw.size(), s.after.size());
  }
  EXPECT_EQ(saves, expectedSaves);
  EXPECT_EQ(deletes, expectedDeletes);
  SignOut();
  // The second save of "A" kept its place and took the new content.
  auto shared = quor::ProgramsLoader::Instance().Load();
  EXPECT_EQ(shared[0].Columns[0]->blocks[0]->Speed(), 2);
}

TEST_F(ProgramStorageTest, TheReaderIsLenientAboutOrderUnknownMissingAndNullMembers) {
  struct Case {
    const char* name;
    const char* text;
    // One entry per expected column: {0, 0} means two columns without blocks, {} no columns at
    // all.
    std::vector<size_t> blocksPerColumn;  // of the one program
  };
  const std::vector<Case> cases = {
      {"members in any order and unknown ones",
       R"([{"Extra":{"x":[1,2]},"Columns":[{"blocks":[{"Row":4,"Type":2,"Colour":"red","Id":"x"}]}],"Name":"P"}])",
       {1}},
      {"missing members keep their defaults", R"([{"Name":"P","Columns":[{"blocks":[{}]}]}])", {1}},
      {"missing Columns", R"([{"Name":"P"}])", {}},
      {"null Columns", R"([{"Name":"P","Columns":null}])", {}},
      {"missing and null blocks", R"([{"Name":"P","Columns":[{},{"blocks":null}]}])", {0, 0}},
      {"a null block is dropped", R"([{"Name":"P","Columns":[{"blocks":[null,{"Type":5}]}]}])", {1}},
      {"wrong member types keep defaults",
       R"([{"Name":"P","Columns":[{"blocks":[{"Type":"MOVE","Duration":"2","LoopCount":1e12,"Id":7}]}]}])",
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs->SetString("program", c.text);
    auto programs = quor::ProgramsLoader::Instance().Load();
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].Name, "P");
    ASSERT_EQ(programs[0].Columns.size(), c.blocksPerColumn.size());
    for (size_t i = 0; i < c.blocksPerColumn.size(); ++i)
      EXPECT_EQ(programs[0].Columns[i]->blocks.size(), c.blocksPerColumn[i]);
  }
  prefs->SetString("program", R"([{"Name":"P","Columns":[{"blocks":[{"Type":2,"MovementType":7}]}]}])");
  // The list is held in a local because b refers to a block that its shared pointers keep alive.
  const auto read = quor::ProgramsLoader::Instance().Load();
  const auto& b = *read[0].Columns[0]->blocks[0];
  // The text gave Type and MovementType only; the checks after these two show the defaults of a
  // block built while reading.
  EXPECT_EQ(b.Type(), BlockType::MOVE);
  EXPECT_EQ(b.MovementType(), quor::MovementType::MEMORY_LEFT);
  EXPECT_EQ(b.LoopCount(), 1);
  EXPECT_EQ(b.Column(), -1);
  EXPECT_EQ(b.Row(), -1);
  EXPECT_EQ(b.Speed(), 3);
  EXPECT_EQ(b.Duration(), 1.0f);
  EXPECT_FALSE(b.Id().has_value());

  // Values outside the enumerations are kept as read.
  prefs->SetString("program", R"([{"Name":"P","Columns":[{"blocks":[{"Type":42,"MovementType":-3,"LedStatus":9}]}]}])");
  const auto readOdd = quor::ProgramsLoader::Instance().Load();
  const auto& odd = *readOdd[0].Columns[0]->blocks[0];
  EXPECT_EQ(static_cast<int>(odd.Type()), 42);
  EXPECT_EQ(static_cast<int>(odd.MovementType()), -3);
  EXPECT_EQ(static_cast<int>(odd.LedStatus()), 9);
  // This warning stems from the last case of the table, where Type held a text.
  EXPECT_TRUE(log.HasWarning("Stored block member \"Type\" has the wrong type and keeps its default"));
}

TEST_F(ProgramStorageTest, AbsentBlankAndNullTextsReadAsNoProgramsWithoutAnError) {
  // No key has been written yet, so this covers the absent text.
  EXPECT_TRUE(quor::ProgramsLoader::Instance().Load().empty());
  for (const char* text : {"", "  ", "null"}) {
    prefs->SetString("program", text);
    EXPECT_TRUE(quor::ProgramsLoader::Instance().Load().empty()) << text;
  }
  // Blank text and null count as an empty store and not as damage.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // A save over them writes only the new program, with nothing to keep aside.
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("A")));
  EXPECT_FALSE(prefs->HasKey("program_unreadable"));
}

TEST_F(ProgramStorageTest, AnUnreadableTextIsKeptUnderABackupKeyBeforeTheNextSaveWritesItsPlace) {
  // The last text is balanced JSON and is turned down for its 40 levels of nesting alone.
  const std::vector<std::string> unreadable = {
      "[{\"Name\":\"A\",\"Columns\":[",             // cut short
      "{\"Name\":\"A\"}",                           // not a list
      std::string(40, '[') + std::string(40, ']'),  // too deep
  };
  for (size_t i = 0; i < unreadable.size(); ++i) {
    SCOPED_TRACE(unreadable[i]);
    // A profile of its own gives each text a separate key and backup key, with ids 100, 101 and
    // 102.
    SignIn(std::to_string(100 + i));
    std::string key = "program_" + std::to_string(100 + i);
    prefs->SetString(key, unreadable[i]);
    EXPECT_TRUE(quor::ProgramsLoader::Instance().Load().empty());
    EXPECT_EQ(prefs->GetString(key), unreadable[i]);  // reading changes nothing
    // Deleting from it has nothing to remove and writes nothing.
    EXPECT_TRUE(quor::ProgramDeleter::Instance().Delete(Program("A")).empty());
    EXPECT_EQ(prefs->GetString(key), unreadable[i]);

    // Nothing can be merged into the old text, so it goes to the backup key and the new list holds
    // B alone.
    ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("B")));
    EXPECT_EQ(prefs->GetString(key + "_unreadable"), unreadable[i]);
    EXPECT_TRUE(
        log.HasWarning(fmt::format("The unreadable programs under \"{0}\" are kept under \"{0}_unreadable\"", key)));
    EXPECT_EQ(Names(quor::ProgramsLoader::Instance().Load()), std::vector<std::string>{"B"});
  }
  // A second unreadable text under the same key never overwrites the first backup.
  SignIn("100");
  // By now program_100 holds the list with B. Damaging it again while the first backup still
  // exists forces the suffix "_2".
  prefs->SetString("program_100", "oops");
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("C")));
  EXPECT_EQ(prefs->GetString("program_100_unreadable"), unreadable[0]);
  EXPECT_EQ(prefs->GetString("program_100_unreadable_2"), "oops");
}

TEST_F(ProgramStorageTest, SaveAndDeleteWriteTheProgramsTheyDidNotChangeBackAsRead) {
  // Holds what a trip through ProgramData would lose or rewrite: an unknown member, a null block,
  // Index after Columns, and a duration that would come back as 0.3.
  const std::string other =
      R"({"Name":"Old","Future":true,"Columns":[{"blocks":[null,{"Type":99,"Duration":0.30000001192092896}]}],"Index":5})";
  prefs->SetString("program", "[" + other + R"(,{"Name":"Gone","Columns":[]},7])");
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("New")));
  std::string afterSave = prefs->GetString("program");
  // One character more than the record, for the opening bracket of the list.
  EXPECT_EQ(afterSave.substr(0, other.size() + 1), "[" + other);
  // The 7 is not a program, yet it keeps its place and the new record is appended after it.
  EXPECT_NE(afterSave.find(R"(,7,{"Index":0,"Name":"New")"), std::string::npos) << afterSave;

  auto left = quor::ProgramDeleter::Instance().Delete(Program("Gone"));
  // The returned list holds programs only, so the 7 has no entry here.
  EXPECT_EQ(Names(left), (std::vector<std::string>{"Old", "New"}));
  EXPECT_EQ(prefs->GetString("program").substr(0, other.size() + 1), "[" + other);
}

TEST_F(ProgramStorageTest, AProgramWithATextThatIsNotUtf8IsRefusedAndTheStoreKeepsItsText) {
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("A")));
  std::string before = prefs->GetString("program");
  int saves = 0;
  auto onSave = quor::ProgramSaver::Instance().OnSave.Connect([&] { ++saves; });
  // The byte 0xFF cannot occur in UTF-8, so this name has no valid JSON text. Save has to report
  // false, leave the stored A alone and raise no event.
  EXPECT_FALSE(quor::ProgramSaver::Instance().Save(Program("bad \xFF")));
  EXPECT_EQ(prefs->GetString("program"), before);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(log.Count(engine::LogLevel::Error) > 0);
}

}  // namespace
}  // namespace coding_tests
