#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kSuffixDigits = 16;
// A temporary file younger than this may belong to a writer that has created it and not yet taken
// its lock, so the clean-up leaves it for the next time.
constexpr auto kYoungestStale = std::chrono::seconds(2);

[[noreturn]] void Throw(const char* what, const std::filesystem::path& path, int error) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

std::mutex& NameSourceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<std::uint64_t()>& NameSource() {
  static std::function<std::uint64_t()> source;
  return source;
}

std::uint64_t NextSuffix() {
  {
    std::lock_guard lock(NameSourceMutex());
    if (NameSource()) return NameSource()();
  }
  // One generator per thread, seeded from the system's entropy: names differ between processes and
  // between restarts of a process that gets the same id, unlike a process id with a counter.
  thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }()};
  return generator();
}

std::filesystem::path TempPathFor(const std::filesystem::path& path, std::uint64_t suffix) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(kTempMarker);
  for (std::size_t i = 0; i < kSuffixDigits; ++i) text += kDigits[(suffix >> (4 * (kSuffixDigits - 1 - i))) & 0xF];
  std::filesystem::path temp = path;
  temp += text;
  return temp;
}

bool AllOf(std::string_view text, bool (*accept)(char)) {
  if (text.empty()) return false;
  for (char c : text)
    if (!accept(c)) return false;
  return true;
}

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f'); }

// Closes a descriptor (which releases the writer's lock) and removes the temporary file unless the
// write went through.
struct TempFile {
  int fd = -1;
  std::filesystem::path path;
  bool committed = false;
  ~TempFile() {
    if (!committed) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
  const std::size_t at = fileName.rfind(kTempMarker);
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view suffix = fileName.substr(at + kTempMarker.size());
  if (suffix.size() == kSuffixDigits && AllOf(suffix, IsLowerHex)) return true;
  // The older form: the writer's process id and a counter.
  const std::size_t dash = suffix.find('-');
  return dash != std::string_view::npos && AllOf(suffix.substr(0, dash), IsDecimal) &&
         AllOf(suffix.substr(dash + 1), IsDecimal);
}

void AtomicFile::UseNameSource(std::function<std::uint64_t()> source) {
  std::lock_guard lock(NameSourceMutex());
  NameSource() = std::move(source);
}

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.fd < 0; ++attempt) {
    temp.path = TempPathFor(path, NextSuffix());
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (temp.fd >= 0) break;
    // Only a clash of names is worth another name; anything else the folder says stays as it is.
    if (errno != EEXIST) {
      const int error = errno;
      temp.committed = true;  // nothing of ours to remove
      Throw("cannot create a temporary file", temp.path, error);
    }
  }
  if (temp.fd < 0) {
    temp.committed = true;  // every name tried belongs to someone else
    Throw("cannot create a temporary file: every name drawn exists", temp.path, EEXIST);
  }
  // Held until the rename is done, so that a clean-up of the folder never takes a file being written.
  // A file system without locks still gets the write: the clean-up's age rule then covers it.
  while (::flock(temp.fd, LOCK_EX) != 0 && errno == EINTR) {
  }

  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(temp.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Throw("cannot write the temporary file", temp.path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(temp.fd) != 0) Throw("cannot flush the temporary file", temp.path, errno);

  if (::rename(temp.path.c_str(), path.c_str()) != 0) Throw("cannot replace the file", path, errno);
  temp.committed = true;

  // Flushing the folder makes the rename itself survive a power cut; a folder that cannot be opened
  // for this (some file systems refuse) leaves the new file in place all the same.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
  Write(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

int AtomicFile::RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& file = it->path();
    if (!IsTemporaryName(file.filename().string())) continue;
    std::error_code statusError;
    if (!std::filesystem::is_regular_file(it->symlink_status(statusError))) continue;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A writer holds its lock from just after creating the file until it has renamed it; a file
    // whose lock can be taken has no live writer, unless it was created a moment ago.
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0) {
      const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
      if (std::chrono::system_clock::now() - written > kYoungestStale && ::unlink(file.c_str()) == 0) ++removed;
    }
    ::close(fd);
  }
  return removed;
}

}  // namespace engine
