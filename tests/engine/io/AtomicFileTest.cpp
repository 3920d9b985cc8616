#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quor-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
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
  EXPECT_EQ(Contents(file), std::string("\0\1\2\xFF", 4));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, FailureThrowsAndLeavesTheOldFileAndNoTemporaryFile) {
  // A folder standing where the file should go cannot be replaced by a rename.
  const fs::path blocked = dir_ / "blocked";
  fs::create_directories(blocked / "inside");
  EXPECT_THROW(AtomicFile::Write(blocked, std::string_view("data")), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(EntryCount(), 1u);

  // A missing folder is refused rather than created.
  EXPECT_THROW(AtomicFile::Write(dir_ / "missing" / "file", std::string_view("data")), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace engine
