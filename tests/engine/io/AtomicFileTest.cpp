/*
 * Exercises writes that replace a file by way of a temporary neighbour, and the cleanup that
 * deletes temporaries left by dead writers. Each test works in its own fresh folder and counts or
 * lists its entries to show what was left behind. Abandoned files are imitated by backdated ones,
 * live writers by a held lock or a recent write time. One test swaps the process-wide source of
 * temporary names to force clashes, and has to put it back before other tests write.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quor-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same folder name can recur in a later run, so anything an aborted run left is removed
    // before the folder is made.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A missing file reads as an empty string, just like an empty one. Binary mode keeps the bytes
  // unchanged.
  static std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  // A file as a writer that died long ago left it.
  fs::path Leftover(const std::string& name) const {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << "half";
    // The stream above is a temporary, closed at the end of its statement, so no later flush can
    // renew the time set here.
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    return p;
  }
  // Counts direct children only: a folder with contents is one entry.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFiles) {
  const fs::path file = dir_ / "index.json";
  AtomicFile::Write(file, std::string_view("first"));
  EXPECT_EQ(Contents(file), "first");
  AtomicFile::Write(file, std::string_view("second, longer"));
  EXPECT_EQ(Contents(file), "second, longer");
  const std::uint8_t bytes[] = {0, 1, 2, 255};
  AtomicFile::Write(file, std::span<const std::uint8_t>(bytes));
  // The explicit length is needed because the literal starts with a zero byte, where a plain C
  // string would end.
  EXPECT_EQ(Contents(file), std::string("\0\1\2\xFF", 4));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, FailureThrowsAndLeavesTheOldFileAndNoTemporaryFile) {
  // A folder standing where the file should go cannot be replaced by a rename.
  const fs::path blocked = dir_ / "blocked";
  // The inner folder gives the test something to find afterwards, showing that the failed write
  // did not empty the target.
  fs::create_directories(blocked / "inside");
  EXPECT_THROW(AtomicFile::Write(blocked, std::string_view("data")), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // The one entry is the blocking folder itself, so the temporary file is gone.
  EXPECT_EQ(EntryCount(), 1u);

  // A missing folder is refused rather than created.
  EXPECT_THROW(AtomicFile::Write(dir_ / "missing" / "file", std::string_view("data")), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(AtomicFileTest, TemporaryFilesThatAnEarlierProcessOfTheSameIdLeftNeitherBlockAWriteNorSurviveTheCleanup) {
  const fs::path file = dir_ / "index.json";
  AtomicFile::Write(file, std::string_view("old"));
  // A crashed process with this process's id, in the naming of older builds, and one of the current
  // naming: the names a write might pick are all taken by leftovers.
  const std::string pid = std::to_string(::getpid());
  // These are aged and unlocked, so they count as abandoned even though the process id in their
  // names is that of a running process.
  for (int k = 0; k < 1000; ++k) Leftover("index.json.tmp-" + pid + "-" + std::to_string(k));
  Leftover("index.json.tmp-0123456789abcdef");
  AtomicFile::Write(file, std::string_view("new"));
  EXPECT_EQ(Contents(file), "new");
  // 1000 leftovers, the one in the current naming and index.json: the write itself cleans up
  // nothing.
  EXPECT_EQ(EntryCount(), 1002u);

  // Both namings are recognised, the process id with a counter and the 16 hexadecimal digits,
  // giving 1000 + 1.
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaryFiles(dir_), 1001);
  EXPECT_EQ(Names(), std::set<std::string>{"index.json"});
}

TEST_F(AtomicFileTest, TheCleanupLeavesFilesOfLiveWritersYoungFilesAndEverythingElseAlone) {
  // Each name just misses a recognised form: no suffix, an empty one, no counter, an empty
  // counter, capital digits, 15 digits, no target name in front, 17 digits. They are aged like
  // real leftovers, so only the name can save them.
  const std::vector<std::string> others = {"notes.tmp",
                                           "a.tmp-",
                                           "a.tmp-12",
                                           "a.tmp-12-",
                                           "a.tmp-0123456789ABCDEF",
                                           "a.tmp-0123456789abcde",
                                           ".tmp-0123456789abcdef",
                                           "a.tmp-0123456789abcdef0"};
  for (const auto& name : others) Leftover(name);
  fs::create_directories(dir_ / "b.tmp-0123456789abcdef");  // a folder, not a file
  Leftover("stale.tmp-00000000000000ff");
  // A writer that is still at work holds its lock, however old its last write.
  const fs::path held = Leftover("held.tmp-1111111111111111");
  // An flock lock belongs to this open file, not to the process, so the cleanup meets it as a
  // conflict even though it runs in the same process. The descriptor must stay open until the
  // checks are done.
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // One created a moment ago may not have taken its lock yet.
  std::ofstream(dir_ / "young.tmp-2222222222222222") << "x";

  // Only the stale file is old, unlocked, a regular file and properly named at once.
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaryFiles(dir_), 1);
  EXPECT_FALSE(fs::exists(dir_ / "stale.tmp-00000000000000ff"));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(dir_ / "young.tmp-2222222222222222"));
  EXPECT_TRUE(fs::is_directory(dir_ / "b.tmp-0123456789abcdef"));
  for (const auto& name : others) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  ::close(fd);
  // A folder that does not exist counts as nothing to clean rather than as an error.
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaryFiles(dir_ / "missing"), 0);
}

TEST_F(AtomicFileTest, AClashOfTemporaryNamesDrawsAnotherNameAndOnlyEndlessClashesFail) {
  // The destructor also runs when the test leaves early, so the lambda below, which refers to
  // local variables, is not left installed for later tests.
  struct Restore {
    ~Restore() { AtomicFile::UseNameSource(nullptr); }
  } restore;
  const fs::path file = dir_ / "data";
  AtomicFile::Write(file, std::string_view("old"));
  const fs::path other = Leftover("data.tmp-0000000000000001");

  // The value 1 formats to the name that is already taken, so two draws clash and the third, 2, is
  // free. That makes exactly three draws.
  std::vector<std::uint64_t> drawn = {1, 1, 2};
  std::size_t next = 0;
  // Past the end of the list the last value repeats, so an extra draw shows up in the count
  // instead of reading out of bounds.
  AtomicFile::UseNameSource([&] { return drawn[std::min(next++, drawn.size() - 1)]; });
  AtomicFile::Write(file, std::string_view("new"));
  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(Contents(other), "half");  // someone else's file is not touched

  // This source offers only the taken name, so the write has to give up after a finite number of
  // tries.
  AtomicFile::UseNameSource([] { return std::uint64_t{1}; });
  try {
    AtomicFile::Write(file, std::string_view("never"));
    ADD_FAILURE() << "a write without a free name went through";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code(), std::errc::file_exists);
  }
  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(Contents(other), "half");
  // The failed write leaves no temporary of its own, and does not remove the foreign file whose
  // name it wanted.
  EXPECT_EQ(Names(), (std::set<std::string>{"data", "data.tmp-0000000000000001"}));
}

}  // namespace
}  // namespace engine
