// A writer that saves, renames and deletes user actions is killed (SIGKILL) at random moments, many
// times over the same folder; after every kill the index must read, every action it lists must load
// whole, no action whose save had returned may be missing, and no half-written file may sit under a
// real name.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionFile.h"
#include "app/robot/useraction/UserActionIndexFile.h"
#include "engine/io/AtomicFile.h"
#include "tests/app/robot/useraction/UserActionStorageFixture.h"

namespace useraction_tests {
namespace {

using profile_tests::Device;
using profile_tests::ReadFile;

constexpr int kRounds = 30;
constexpr std::uint32_t kSeed = 20261226;
// Above this many stored actions the writer deletes one at every turn, so the folder stays small.
constexpr std::size_t kMostKept = 5;

// One line to the parent; a pipe write this short is whole or not at all, and outlives the writer.
void Say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
}

// The writer, in the forked child: saves a new action, renames a stored one (an edit: the file is
// replaced in place and the entry moves to the end of the index) and, once enough are stored,
// deletes one, until it is killed. A save is reported once it has returned; a delete before it
// begins. Names only grow by edits ("a3-7", "a3-7+", ...), so the name in a file always begins
// with the name the index lists for it, whichever of the two writes of an edit a kill came between.
[[noreturn]] void Write(const Device& device, int fd, int round) {
  try {
    StorageRun run(device);
    auto& controller = run.storage->GetSceneObject().AddComponent<quor::UserActionController>();
    std::mt19937 random(kSeed + static_cast<std::uint32_t>(round));
    Say(fd, "ready");
    // A writer whose parent died stops by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
      const int samples = std::uniform_int_distribution<int>(30, 400)(random);
      auto action = Recorded("1700000000", "a" + std::to_string(round) + "-" + std::to_string(n), samples);
      run.storage->SaveUserAction(action);
      Say(fd, "saved " + action.Id());
      const auto listed = run.storage->RetrieveUserActions();
      const auto& edited = listed[random() % listed.size()];
      controller.SetUserActionName(edited.Id(), edited.Name().value_or("") + "+");
      if (listed.size() > kMostKept) {
        const std::string victim = listed[random() % listed.size()].Id();
        Say(fd, "deleting " + victim);
        controller.DeleteUserAction(victim);
      }
    }
    Say(fd, "out of time");
  } catch (const std::exception& e) {
    Say(fd, std::string("failed: ") + e.what());
  }
  _exit(3);
}

// Reads the writer's lines until `until` is among them, the pipe closes, or the wall-clock limit.
bool ReadLines(int fd, std::vector<std::string>& lines, const std::string& until, std::chrono::milliseconds limit) {
  std::string pending;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      lines.push_back(pending.substr(0, end));
      if (lines.back() == until) return true;
    }
  }
  return false;
}

quor::UserAction Load(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  return quor::UserActionFile::Read(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Checks the folder after a kill and returns the ids its index lists.
std::set<std::string> ExpectWholeFolder(const fs::path& folder, const std::set<std::string>& mustBeListed) {
  std::map<std::string, quor::UserAction> files;
  if (fs::exists(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // An interrupted write leaves its temporary file, never a part of a file under a real name.
      if (engine::AtomicFile::IsTemporaryName(name) || name == quor::UserActionIndexFile::FileName) continue;
      if (entry.path().extension() != quor::UserActionFile::Extension) {
        ADD_FAILURE() << name << " should not be in the folder (a damaged index is kept aside under such a name)";
        continue;
      }
      try {
        files.emplace(entry.path().stem().string(), Load(entry.path()));
      } catch (const std::exception& e) {
        ADD_FAILURE() << name << " is not whole: " << e.what();
      }
    }
  }
  std::vector<quor::UserActionStripped> entries;
  const fs::path index = folder / quor::UserActionIndexFile::FileName;
  if (fs::exists(index)) {
    EXPECT_NO_THROW(entries = quor::UserActionIndexFile::Read(ReadFile(index))) << "the index is not whole";
  }
  std::set<std::string> listed;
  for (const auto& entry : entries) {
    EXPECT_TRUE(listed.insert(entry.Id()).second) << entry.Id() << " is listed twice";
    auto file = files.find(entry.Id());
    if (file == files.end()) {
      ADD_FAILURE() << entry.Id() << " is listed without a whole file";
      continue;
    }
    EXPECT_EQ(file->second.Id(), entry.Id());
    const std::string listedName = entry.Name().value_or("?");
    const std::string storedName = file->second.Name().value_or("");
    EXPECT_EQ(storedName.rfind(listedName, 0), 0u)
        << entry.Id() << " is listed as " << listedName << " but holds " << storedName << ", neither old nor new";
  }
  for (const auto& id : mustBeListed) EXPECT_TRUE(listed.count(id)) << "the stored action " << id << " was lost";
  return listed;
}

TEST(UserActionKilledWriterTest, SavesEditsAndDeletesKilledAtRandomMomentsLeaveEveryStoredActionAndTheIndexWhole) {
  Device device;
  const fs::path folder = Shared(device);
  std::mt19937 random(kSeed);
  std::set<std::string> stored;  // listed at the last check, or saved since and not deleted
  int killedWhileWriting = 0;
  std::size_t deletes = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("after kill " + std::to_string(round));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(ends[0]);
      Write(device, ends[1], round);
    }
    close(ends[1]);
    std::vector<std::string> lines;
    const bool ready = ReadLines(ends[0], lines, "ready", std::chrono::seconds(10));
    if (ready)
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ReadLines(ends[0], lines, "", std::chrono::seconds(2));  // the rest, until the pipe closes
    close(ends[0]);
    std::ostringstream said;
    for (const auto& line : lines) said << line << "; ";
    ASSERT_TRUE(ready) << "the writer did not start: " << said.str();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped: " << said.str();
    ++killedWhileWriting;

    for (const auto& line : lines) {
      if (line.rfind("saved ", 0) == 0) stored.insert(line.substr(6));
      if (line.rfind("deleting ", 0) == 0) {
        stored.erase(line.substr(9));
        ++deletes;
      }
    }
    stored = ExpectWholeFolder(folder, stored);
    if (HasFailure()) return;
  }
  EXPECT_EQ(killedWhileWriting, kRounds);
  EXPECT_GT(deletes, 0u) << "the kills came too early to reach a delete";

  // The app itself then reads the folder as the checks did, with nothing to repair.
  StorageRun run(device, true);
  std::set<std::string> listed;
  for (const auto& entry : run.storage->RetrieveUserActions()) {
    listed.insert(entry.Id());
    EXPECT_TRUE(run.storage->GetUserAction(entry.Id())) << entry.Id();
  }
  EXPECT_EQ(listed, stored);
  EXPECT_EQ(run.log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace useraction_tests
