// A writer that saves, renames and deletes user actions is killed (SIGKILL) at random moments, many
// times over the same folder; after every kill the index must read, every action it lists must load
// whole, no action whose save had returned may be missing, and no half-written file may sit under a
// real name.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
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
// deletes one, until it is killed. It says when each operation begins and ends, so the parent can
// time its kill inside one whatever the build's speed; a save's id is reported once it has
// returned, a delete's before it begins. Names only grow by edits ("a3-7", "a3-7+", ...), so the
// name in a file always begins with the name the index lists for it, whichever of the two writes of
// an edit a kill came between.
[[noreturn]] void Write(const Device& device, int fd, int round) {
  try {
    // Only what the storage needs: the device's folders and the robot's object, no home scene.
    engine::TestPlayer player;
    platform::Services::Register<platform::IAppFolders>(std::make_shared<profile_tests::DeviceFolders>(device));
    auto& robot = engine::CreateObject("Robot");
    auto* storage = &robot.AddComponent<quor::UserActionManager>();
    auto& controller = robot.AddComponent<quor::UserActionController>();
    player.Step();
    std::mt19937 random(kSeed + static_cast<std::uint32_t>(round));
    Say(fd, "ready");
    // A writer whose parent died stops by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
      const int samples = std::uniform_int_distribution<int>(10, 60)(random);
      auto action = Recorded("1700000000", "a" + std::to_string(round) + "-" + std::to_string(n), samples);
      Say(fd, "saving");
      storage->SaveUserAction(action);
      Say(fd, "saved " + action.Id());
      const auto listed = storage->RetrieveUserActions();
      const auto& edited = listed[random() % listed.size()];
      Say(fd, "renaming");
      controller.SetUserActionName(edited.Id(), edited.Name().value_or("") + "+");
      Say(fd, "renamed");
      if (listed.size() > kMostKept) {
        const std::string victim = listed[random() % listed.size()].Id();
        Say(fd, "deleting " + victim);
        controller.DeleteUserAction(victim);
        Say(fd, "deleted");
      }
    }
    Say(fd, "out of time");
  } catch (const std::exception& e) {
    Say(fd, std::string("failed: ") + e.what());
  }
  _exit(3);
}

// The writer's lines as they arrive, with the time each came.
struct Lines {
  explicit Lines(int from) : fd(from) {}

  int fd;
  std::string pending;
  std::vector<std::string> lines;
  std::vector<std::chrono::steady_clock::time_point> times;

  // Reads until `count` lines have come in all, the pipe closes, or the wall-clock limit passes;
  // true when they came.
  bool Await(std::size_t count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        lines.push_back(pending.substr(0, end));
        times.push_back(std::chrono::steady_clock::now());
      }
    }
    return lines.size() >= count;
  }

  // The longest time between two lines after the first.
  std::chrono::microseconds LongestStep() const {
    std::chrono::microseconds longest{0};
    for (std::size_t i = 2; i < times.size(); ++i)
      longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(times[i] - times[i - 1]));
    return longest;
  }
};

// What a whole action file holds that the checks compare with the index.
struct Held {
  std::string id;
  std::string name;
};

// The files already read whole, by name, with the inode, size and change time they were read with:
// every write renames a new file into place, so a file that still shows all three is the same and
// is not read again (an inode alone may be reused by the next file of a deleted id).
using Seen = std::tuple<ino_t, off_t, std::int64_t>;
using ReadBefore = std::map<std::string, std::pair<Seen, Held>>;

Held Load(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  const quor::UserAction action = quor::UserActionFile::Read(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return {action.Id(), action.Name().value_or("")};
}

// Checks the folder after a kill and returns the ids its index lists.
std::set<std::string> ExpectWholeFolder(const fs::path& folder, const std::set<std::string>& mustBeListed,
                                        ReadBefore& readBefore) {
  std::map<std::string, Held> files;
  if (fs::exists(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // An interrupted write leaves its temporary file, never a part of a file under a real name.
      if (engine::AtomicFile::IsTemporaryName(name) || name == quor::UserActionIndexFile::FileName) continue;
      if (entry.path().extension() != quor::UserActionFile::Extension) {
        ADD_FAILURE() << name << " should not be in the folder (a damaged index is kept aside under such a name)";
        continue;
      }
      struct stat info {};
      if (::stat(entry.path().c_str(), &info) != 0) {
        ADD_FAILURE() << name << " vanished while the folder was read";
        continue;
      }
      const std::string stem = entry.path().stem().string();
      const Seen seen{info.st_ino, info.st_size,
                      static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
      if (auto known = readBefore.find(stem); known != readBefore.end() && known->second.first == seen) {
        files.emplace(stem, known->second.second);
        continue;
      }
      try {
        Held held = Load(entry.path());
        readBefore[stem] = {seen, held};
        files.emplace(stem, std::move(held));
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
    EXPECT_EQ(file->second.id, entry.Id());
    const std::string listedName = entry.Name().value_or("?");
    const std::string& storedName = file->second.name;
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
  std::map<std::string, int> killedIn;
  ReadBefore readBefore;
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
    // The kill comes a random number of operations in, then at a random moment within about one
    // operation's time, as this build runs them.
    Lines said(ends[0]);
    const bool ready = said.Await(1, std::chrono::seconds(10)) && said.lines[0] == "ready";
    if (ready) {
      said.Await(1 + std::uniform_int_distribution<std::size_t>(2, 6)(random), std::chrono::seconds(10));
      const auto step = std::min(said.LongestStep(), std::chrono::microseconds(200000));
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::uniform_int_distribution<std::int64_t>(0, std::max<std::int64_t>(step.count(), 1000))(random)));
    }
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    said.Await(std::numeric_limits<std::size_t>::max(), std::chrono::seconds(2));  // the rest, until the pipe closes
    close(ends[0]);
    const std::vector<std::string>& lines = said.lines;
    std::ostringstream transcript;
    for (const auto& line : lines) transcript << line << "; ";
    ASSERT_TRUE(ready) << "the writer did not start: " << transcript.str();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped: " << transcript.str();
    ++killedWhileWriting;
    // Where the kill fell: inside the operation the last line began, or between two.
    ++killedIn[lines.back().substr(0, lines.back().find(' '))];

    for (const auto& line : lines) {
      if (line.rfind("saved ", 0) == 0) stored.insert(line.substr(6));
      if (line.rfind("deleting ", 0) == 0) {
        stored.erase(line.substr(9));
        ++deletes;
      }
    }
    stored = ExpectWholeFolder(folder, stored, readBefore);
    if (HasFailure()) return;
  }
  EXPECT_EQ(killedWhileWriting, kRounds);
  std::ostringstream where;
  for (const auto& [line, count] : killedIn) where << " " << count << " after \"" << line << "\"";
  std::printf("Kills:%s\n", where.str().c_str());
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
