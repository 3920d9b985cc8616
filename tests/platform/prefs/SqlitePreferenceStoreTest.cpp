/*
 * Checks the preference store against a real SQLite file in a temporary folder: values survive
 * closing and reopening, reads of the wrong type fall back to the default with a warning, and bad
 * text is refused. Most tests open a store through the fixture, write, and then read back through
 * the same store or through a second one on the same file. The last tests start from a file or
 * folder that cannot be used and check how the store carries on.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using testing_support::LogWatcher;

// A fresh runtime context (for the log) and a temporary folder for the database.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps tests that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("quor-prefs-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  // Runs after the test body, when the stores opened there are already destroyed and their files
  // closed.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File() const { return dir_ / "prefs.sqlite"; }
  // Every call opens another store on the same file, so calling it again stands for a restart of
  // the app or for a second connection.
  std::unique_ptr<SqlitePreferenceStore> Open() { return std::make_unique<SqlitePreferenceStore>(File()); }

  engine::TestPlayer player_;
  fs::path dir_;
};

TEST_F(SqlitePreferenceStoreTest, ValuesOfEveryTypeComeBackBitForBitAfterReopening) {
  // A NaN with extra low bits set (0x1234), which a conversion through text or a rebuilt NaN would
  // lose. NaN equals nothing, itself included, so the test compares the bits.
  const float nan = std::bit_cast<float>(0x7fc01234u);
  struct TextCase {
    const char* key;
    std::string value;
  };
  const TextCase texts[] = {
      {"empty", ""},
      {"unicode", "Zoë 🤖 ロボット"},
      {"quotes", "it's \"quoted\"; DROP TABLE preferences; --"},
      {"nul inside", std::string("a\0b", 3)},
      {"'; DELETE FROM preferences; --", "a key that looks like SQL"},
  };
  {
    // The scope closes this store before the next one opens, so the values read below come from
    // the file and not from memory.
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("max", std::numeric_limits<std::int32_t>::max()));
    EXPECT_TRUE(store->SetInt("min", std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(store->SetFloat("nan", nan));
    EXPECT_TRUE(store->SetFloat("negative zero", -0.0f));
    EXPECT_TRUE(store->SetFloat("infinity", std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(store->SetFloat("tenth", 0.1f));
    for (const auto& t : texts) EXPECT_TRUE(store->SetString(t.key, t.value)) << t.key;
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("nan")), 0x7fc01234u);
  // Negative zero compares equal to zero, so only the sign bit shows that it was kept.
  EXPECT_TRUE(std::signbit(store->GetFloat("negative zero")));
  EXPECT_EQ(store->GetFloat("infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
  // The value with a NUL inside has length 3; a store that treated text as a C string would return
  // just its first character.
  for (const auto& t : texts) EXPECT_EQ(store->GetString(t.key), t.value) << t.key;
  EXPECT_TRUE(store->HasKey("max"));
}

TEST_F(SqlitePreferenceStoreTest, AMissingKeyGivesTheDefaultSilentlyAndAKeyOfAnotherTypeWithAWarning) {
  auto store = Open();
  store->SetInt("count", 7);
  store->SetString("name", "Ada");
  // Created after the writes, so the counts below concern the reads alone.
  LogWatcher log;
  EXPECT_EQ(store->GetInt("missing", 42), 42);
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

  EXPECT_EQ(store->GetString("count", "fallback"), "fallback");
  EXPECT_TRUE(log.HasWarning("Preference count holds an integer, not a text; the default is used."));
  EXPECT_EQ(store->GetFloat("name", 1.5f), 1.5f);
  EXPECT_TRUE(log.HasWarning("Preference name holds a text, not a float"));
  EXPECT_EQ(store->GetInt("name", -1), -1);
  // The wrong read changed nothing.
  EXPECT_EQ(store->GetInt("count"), 7);
}

TEST_F(SqlitePreferenceStoreTest, AWriteOfAnotherTypeReplacesTheValueAndDeletionsRemoveKeys) {
  auto store = Open();
  store->SetInt("key", 1);
  // A key has one value whatever its type: the text replaces the integer and does not sit beside
  // it.
  store->SetString("key", "now text");
  EXPECT_EQ(store->GetString("key"), "now text");
  store->SetInt("other", 2);

  EXPECT_TRUE(store->DeleteKey("key"));
  EXPECT_FALSE(store->HasKey("key"));
  EXPECT_TRUE(store->DeleteKey("key")) << "deleting a missing key is no failure";
  EXPECT_TRUE(store->HasKey("other"));

  store->SetFloat("third", 3.0f);
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("other"));
  EXPECT_FALSE(store->HasKey("third"));
  EXPECT_TRUE(store->Save());
  // Closed first, so the check that follows reads what the deletion left in the file.
  store.reset();
  EXPECT_FALSE(Open()->HasKey("other"));
}

TEST_F(SqlitePreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndTheOldValueStays) {
  auto store = Open();
  store->SetString("name", "kept");
  LogWatcher log;
  // The byte 0xff occurs nowhere in valid UTF-8. In the key below, 0xc3 opens a two-byte sequence
  // but a space follows it, so keys are checked as well as values.
  EXPECT_FALSE(store->SetString("name", "bad \xff byte"));
  EXPECT_EQ(store->GetString("name"), "kept");
  EXPECT_TRUE(log.HasError("not valid UTF-8"));
  EXPECT_FALSE(store->SetInt("bad \xc3 key", 1));
  EXPECT_FALSE(store->HasKey("bad \xc3 key"));
}

TEST_F(SqlitePreferenceStoreTest, WritesGoThroughTheWriteAheadJournal) {
  auto store = Open();
  store->SetString("ProfileId", "1700000000");
  // Looked for while the store is open, since SQLite normally removes this file when the last
  // connection closes.
  EXPECT_TRUE(fs::exists(File().string() + "-wal"));
  // A second connection sees the committed value at once: nothing waits for Save.
  EXPECT_EQ(Open()->GetString("ProfileId"), "1700000000");
}

TEST_F(SqlitePreferenceStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndAFreshStoreStarts) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the store opens it. Its 8192 bytes lack the header that SQLite expects.
  std::ofstream(File(), std::ios::binary) << std::string(8192, 'x');
  LogWatcher log;
  auto store = Open();
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(log.HasError("is damaged; it is moved aside"));
  EXPECT_FALSE(store->HasKey("anything"));
  EXPECT_TRUE(store->SetInt("fresh", 1));
  EXPECT_EQ(Open()->GetInt("fresh"), 1);
  int asides = 0;
  // Each comparison adds 0 or 1, so the sum is the number of files that were moved aside.
  for (const auto& entry : fs::directory_iterator(dir_))
    asides += entry.path().filename().string().starts_with("prefs.sqlite.damaged-");
  EXPECT_EQ(asides, 1) << "the damaged file is kept for inspection";
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotHoldTheDatabaseFallsBackToMemoryForTheRun) {
  std::ofstream(dir_ / "not-a-folder") << "a file where the folder should be";
  LogWatcher log;
  // The parent of this path is a regular file, so no folder can be created there and the store
  // works in memory. Reads and writes still succeed; IsPersistent is what tells the caller.
  SqlitePreferenceStore store(dir_ / "not-a-folder" / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.HasError("cannot be opened; preferences are kept for this run only"));
  EXPECT_TRUE(store.SetString("key", "value"));
  EXPECT_EQ(store.GetString("key"), "value");
}

}  // namespace
