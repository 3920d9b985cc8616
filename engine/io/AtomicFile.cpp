#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void Throw(const char* what, const std::filesystem::path& path, int error) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes a descriptor and removes the temporary file unless the write went through.
struct TempFile {
  int fd = -1;
  std::filesystem::path path;
  bool committed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!committed) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  }
};

// A name no other writer of this process or of another one picks at the same moment.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return temp;
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  TempFile temp;
  temp.path = TempPathFor(path);
  temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (temp.fd < 0) Throw("cannot create a temporary file", temp.path, errno);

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
  const int fd = temp.fd;
  temp.fd = -1;
  if (::close(fd) != 0) Throw("cannot close the temporary file", temp.path, errno);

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

}  // namespace engine
