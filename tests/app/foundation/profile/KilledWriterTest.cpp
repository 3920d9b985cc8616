// A writer of profiles, progress, trophies and preferences is killed (SIGKILL) at random moments,
// many times over the same folders; after every kill each stored file and key must read whole.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/foundation/achievements/AchievementStringsTable.h"
#include "app/foundation/achievements/UnlockedAchievementsFile.h"
#include "app/foundation/profile/ProfileFile.h"
#include "engine/io/AtomicFile.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace profile_tests {
namespace {

constexpr const char* kRootVariable = "QUOR_KILLED_WRITER_ROOT";
constexpr const char* kReady = "killed-writer-ready";
constexpr int kRounds = 40;
constexpr std::uint32_t kSeed = 20240611;

// A text whose wholeness can be checked: its length, a colon, then that many copies of one letter.
std::string Checkable(std::size_t n) {
  const std::size_t length = 200 + (n * 7919) % 6000;
  return std::to_string(length) + ":" + std::string(length, static_cast<char>('a' + n % 26));
}

bool IsWhole(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::size_t length = std::stoul(text.substr(0, colon));
  const std::string body = text.substr(colon + 1);
  return body.size() == length && body.find_first_not_of(body.empty() ? 'a' : body[0]) == std::string::npos;
}

// The writer: run only as the child process of the test below, which names the device's folder.
TEST(KilledWriterChild, WritesProfilesProgressTrophiesAndPreferencesUntilKilled) {
  const char* root = std::getenv(kRootVariable);
  if (!root) GTEST_SKIP() << "runs only as the child of the killed-writer test";
  Device device;
  device.root = root;
  AppRun run(device);
  auto& m = *run.scene.profiles;
  std::printf("%s\n", kReady);
  std::fflush(stdout);
  // A writer whose parent died stops by itself.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (std::size_t n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
    auto profile = std::make_shared<quor::Profile>("Player " + Checkable(n), std::to_string(n % 12));
    profile->Id(m.FreeProfileId("1000"));
    m.SaveProfile(profile);
    m.LoadProfile(profile->Id());
    quor::AchievementStringsFactory::SaveStringIncremental({"Coding", "Block", std::to_string(n % 9)});
    run.scene.achievements->UnlockAchievement(static_cast<std::uint32_t>(1 + n % 5));
    run.prefs->SetString("text", Checkable(n));
    run.prefs->SetString("program_" + profile->Id(), Checkable(n + 1));
    run.prefs->SetInt("counter", static_cast<std::int32_t>(n));
    if (m.Profiles()->size() > 6) m.DeleteProfile(m.Profiles()->front()->Id());
  }
}

// Starts the writer on the device; returns its process id and the read end of its standard output.
pid_t StartWriter(const Device& device, int& output) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    setenv(kRootVariable, device.root.c_str(), 1);
    execl("/proc/self/exe", "app_foundation_tests", "--gtest_filter=KilledWriterChild.*", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  output = pipeEnds[0];
  return pid;
}

// Reads the writer's output until it says it is ready, for at most 20 seconds.
bool AwaitReady(int output) {
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{output, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find(kReady) != std::string::npos) return true;
  }
  return false;
}

// Every stored file in a folder, leaving out the temporary files of interrupted writes.
std::vector<fs::path> StoredFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  if (!fs::exists(folder)) return out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && !engine::AtomicFile::IsTemporaryName(entry.path().filename().string()))
      out.push_back(entry.path());
  return out;
}

void ExpectEverythingWhole(const Device& device, int round) {
  SCOPED_TRACE("after kill " + std::to_string(round));
  const fs::path data = device.Data();
  std::vector<std::shared_ptr<quor::Profile>> listed;
  if (fs::exists(data / "ProfilesId.json")) {
    ASSERT_NO_THROW(listed = quor::ProfileFile::ReadList(ReadFile(data / "ProfilesId.json")));
  }
  for (const auto& p : listed) {
    // A profile's file is written before the list names it, and the list forgets it before the file goes.
    ASSERT_TRUE(fs::exists(data / "Profiles" / (p->Id() + ".json"))) << p->Id();
    EXPECT_TRUE(IsWhole(p->Name()->substr(std::string_view("Player ").size()))) << p->Id();
  }
  for (const auto& file : StoredFiles(data / "Profiles")) {
    std::shared_ptr<quor::Profile> profile;
    ASSERT_NO_THROW(profile = quor::ProfileFile::ReadProfile(ReadFile(file))) << file;
    ASSERT_TRUE(profile);
    EXPECT_TRUE(IsWhole(profile->Name()->substr(std::string_view("Player ").size()))) << file;
  }
  for (const auto& file : StoredFiles(data / "AchievementStrings"))
    EXPECT_NO_THROW(quor::AchievementStringsTable::Read(ReadFile(file))) << file;
  for (const auto& file : StoredFiles(data / "Achievements"))
    EXPECT_NO_THROW(quor::UnlockedAchievementsFile::Read(ReadFile(file))) << file;

  engine::TestPlayer reader;
  testing_support::LogWatcher log;
  platform::SqlitePreferenceStore prefs(device.root / "prefs.sqlite");
  EXPECT_TRUE(prefs.IsPersistent());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the store opened without finding damage";
  if (prefs.HasKey("text")) {
    EXPECT_TRUE(IsWhole(prefs.GetString("text")));
  }
  for (const auto& p : listed) {
    const std::string key = "program_" + p->Id();
    if (prefs.HasKey(key)) {
      EXPECT_TRUE(IsWhole(prefs.GetString(key))) << key;
    }
  }
}

TEST(KilledWriterTest, EveryFileAndKeyIsWholeAfterTheWriterIsKilledAtRandomMoments) {
  Device device;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> delayMs(0, 60);
  int killedWhileWriting = 0;
  for (int round = 0; round < kRounds; ++round) {
    int output = -1;
    const pid_t writer = StartWriter(device, output);
    ASSERT_GT(writer, 0);
    const bool ready = AwaitReady(output);
    if (ready) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    close(output);
    ASSERT_TRUE(ready) << "the writer did not start";
    killedWhileWriting += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ExpectEverythingWhole(device, round);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(killedWhileWriting, kRounds) << "every writer was still writing when it was killed";
}

}  // namespace
}  // namespace profile_tests
