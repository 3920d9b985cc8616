#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace training_tests {

// Sets or clears the immutable attribute of a file, which keeps even the superuser from deleting
// it; false where the file system or the process's rights do not allow it.
inline bool SetImmutable(const std::filesystem::path& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// A file that cannot be deleted while it lives; its attribute is cleared at the end so that the
// test's folders can be removed.
class UndeletableFile {
 public:
  explicit UndeletableFile(std::filesystem::path path) : path_(std::move(path)) { made_ = SetImmutable(path_, true); }
  UndeletableFile(const UndeletableFile&) = delete;
  UndeletableFile& operator=(const UndeletableFile&) = delete;
  ~UndeletableFile() {
    if (made_) SetImmutable(path_, false);
  }
  // Whether the file system took the attribute.
  bool Made() const { return made_; }

 private:
  std::filesystem::path path_;
  bool made_ = false;
};

}  // namespace training_tests
