#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/robot/useraction/UserActionFile.h"
#include "app/robot/useraction/UserActionIndexFile.h"
#include "app/robot/useraction/UserActionManager.h"
#include "bench/BenchRecording.h"
#include "bench/MedianTime.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"

// Saving and loading a 60-second user action (1800 samples in each of its ten lists, about 800 KB)
// through the storage, as the recorder and the player do, against writing and reading the same bytes
// (the action's file and the index) with plain file I/O in the same run. The save writes each file
// to a temporary one, flushes it to the disk and renames it, so its figure is also given against
// plain writes that flush the same way; the load adds the strict reader's decoding of the message.

namespace {

using namespace quor;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSixtySeconds = 1800;

// A context whose data folder is fresh, with the storage on the robot's object and one stored
// action beside the one the benchmark saves or loads, so the index is not trivially short.
struct Storage {
  Storage() : player(0.02) {
    folders = std::make_shared<platform::TemporaryAppFolders>();
    platform::Services::Register<platform::IAppFolders>(folders);
    manager = &engine::CreateObject("Robot").AddComponent<UserActionManager>();
    player.Step();
    action = bench::Recording(kSixtySeconds);
    action.Id("1700000000");
    UserAction other = action;
    other.Id("1600000000");
    manager->SaveUserAction(other);
    bytes = UserActionFile::Write(action);
    std::vector<UserActionStripped> entries{UserActionStripped(other), UserActionStripped(action)};
    index = UserActionIndexFile::Write(entries);
    plain = folders->Root() / "plain";
    fs::create_directories(plain);
  }

  engine::TestPlayer player;
  std::shared_ptr<platform::TemporaryAppFolders> folders;
  UserActionManager* manager = nullptr;
  UserAction action;
  std::vector<std::uint8_t> bytes;
  std::string index;
  fs::path plain;
};

using bench::MedianTime;

// Writes the bytes to the file with POSIX calls, flushing them to the disk when asked.
void PlainWrite(const fs::path& path, const void* data, std::size_t size, bool flush) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const auto* p = static_cast<const char*>(data);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, p + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (flush) ::fsync(fd);
  ::close(fd);
}

// The whole file, read with POSIX calls into a buffer of its size.
std::string PlainRead(const fs::path& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0) bytes.resize(static_cast<std::size_t>(info.st_size));
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void SaveSixtySecondAction(benchmark::State& state) {
  Storage s;
  auto plainSave = [&s](bool flush) {
    PlainWrite(s.plain / "1700000000.quor", s.bytes.data(), s.bytes.size(), flush);
    PlainWrite(s.plain / "UserActionsIds.json", s.index.data(), s.index.size(), flush);
  };
  const double anchor = MedianTime([&] { plainSave(false); });
  const double flushedAnchor = MedianTime([&] { plainSave(true); });
  double total = 0;
  for (auto _ : state) {
    UserAction copy = s.action;
    const auto begin = Clock::now();
    s.manager->SaveUserAction(copy);
    total += std::chrono::duration<double>(Clock::now() - begin).count();
    // The next save finds the id free again, so every one writes the same two files.
    state.PauseTiming();
    s.manager->DeleteUserAction(copy.Id());
    state.ResumeTiming();
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["file_bytes"] = static_cast<double>(s.bytes.size() + s.index.size());
  state.counters["ratio_to_plain_write"] = mean / anchor;
  state.counters["ratio_to_plain_write_and_fsync"] = mean / flushedAnchor;
}
BENCHMARK(SaveSixtySecondAction)->Unit(benchmark::kMillisecond);

void LoadSixtySecondAction(benchmark::State& state) {
  Storage s;
  UserAction stored = s.action;
  s.manager->SaveUserAction(stored);
  const fs::path file = s.manager->CurrentFolder() / "1700000000.quor";
  const double anchor = MedianTime([&] { benchmark::DoNotOptimize(PlainRead(file)); });
  auto begin = Clock::now();
  for (auto _ : state) {
    auto loaded = s.manager->GetUserAction("1700000000");
    benchmark::DoNotOptimize(loaded->RightHipLandmarks().get());
  }
  const double mean =
      std::chrono::duration<double>(Clock::now() - begin).count() / static_cast<double>(state.iterations());
  state.counters["file_bytes"] = static_cast<double>(s.bytes.size());
  state.counters["ratio_to_plain_read"] = mean / anchor;
}
BENCHMARK(LoadSixtySecondAction)->Unit(benchmark::kMillisecond);

}  // namespace
