/*
 * Start wires up the descriptors, spawns the program and hands them to the new object, whose
 * reader thread collects output lines, reaps the process and records the exit code. Signals and
 * reaping both happen under mutex_, so no signal goes to an id that has been reaped. Kill only
 * asks with SIGTERM; the reader follows up with SIGKILL once the grace time is over. Input is
 * written on the caller's thread, up to a deadline.
 */
#include "platform/process/ChildProcess.h"

#include "platform/process/ChildProcessRegistry.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Closes a pipe end on every way out of Start.
struct FdCloser {
  // -1 means nothing to close; Start sets it when the descriptor is closed or passed on.
  int fd = -1;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::shared_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, Options options) {
  if (argv.empty() || argv.front().empty()) throw engine::ArgumentException("A child process needs a program.");
  for (const auto& arg : argv)
    if (arg.find('\0') != std::string::npos)
      throw engine::ArgumentException("An argument of a child process holds a NUL character.");
  if (options.maxLineBytes == 0 || options.maxLines == 0)
    throw engine::ArgumentException("A child process keeps at least one line of one byte.");
  if (options.inputStreams < 0 || options.inputStreams > 2)
    throw engine::ArgumentException("A child process takes 0, 1 or 2 input streams.");

  int fds[2];
  // Without O_CLOEXEC a child started meanwhile on another thread could inherit the write end and
  // hold the pipe open after this child is gone.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw ProcessStartException(std::string("No pipe: ") + std::strerror(errno));
  FdCloser readEnd{fds[0]};
  FdCloser writeEnd{fds[1]};

  // Each input stream is a socket pair rather than a pipe: a write to a child that died then fails
  // with EPIPE (MSG_NOSIGNAL), where a pipe would raise SIGPIPE and end this whole process.
  std::vector<FdCloser> childEnds(static_cast<std::size_t>(options.inputStreams));
  // Both vectors have their full size before any descriptor goes in: growing them would copy an
  // FdCloser and close the number through the old one.
  std::vector<FdCloser> parentEnds(static_cast<std::size_t>(options.inputStreams));
  for (std::size_t i = 0; i < childEnds.size(); ++i) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
      throw ProcessStartException(std::string("No input stream: ") + std::strerror(errno));
    // Stored at once, so a throw in a later round closes them. Only the parent's end is made
    // non-blocking, which lets WriteInput keep its deadline.
    childEnds[i].fd = pair[0];
    parentEnds[i].fd = pair[1];
    ::shutdown(pair[0], SHUT_WR);
    ::shutdown(pair[1], SHUT_RD);
    ::fcntl(pair[1], F_SETFL, ::fcntl(pair[1], F_GETFL) | O_NONBLOCK);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.inputStreams > 0)
    posix_spawn_file_actions_adddup2(&actions, childEnds[0].fd, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.mergeStandardOutput)
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  // Descriptor 3 comes last, since one of the ends copied by the earlier actions may have that
  // number.
  if (options.inputStreams > 1) posix_spawn_file_actions_adddup2(&actions, childEnds[1].fd, 3);
  // Descriptors the app opened without close-on-exec (databases, devices) stay out of the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, options.inputStreams > 1 ? 4 : 3);

  // The child starts with default signal handling and an empty mask, whatever this process set.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast): the exec
                                                     // interface takes char*, and never writes
  args.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawnp returns the error number and does not report through errno, hence strerror(rc).
  int rc = ::posix_spawnp(&pid, argv.front().c_str(), &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) throw ProcessStartException("Could not start " + argv.front() + ": " + std::strerror(rc));

  ::close(writeEnd.fd);
  // The parent's own write end has to be closed, or the reader would not see the end of the
  // output.
  writeEnd.fd = -1;
  int read = readEnd.fd;
  readEnd.fd = -1;
  std::vector<int> inputs;
  for (auto& end : parentEnds) {
    inputs.push_back(end.fd);
    end.fd = -1;
  }
  std::shared_ptr<ChildProcess> child(new ChildProcess(pid, read, std::move(inputs), options));
  ChildProcessRegistry::Add(child);
  return child;
}

ChildProcess::ChildProcess(pid_t pid, int readFd, std::vector<int> inputFds, Options options)
    : pid_(pid), readFd_(readFd), inputFds_(std::move(inputFds)), options_(options) {
  reader_ = std::thread([this] { ReadAndReap(); });
}

ChildProcess::~ChildProcess() {
  if (IsRunning()) Kill();
  // The thread works on this object, so it is joined before anything goes away; after a Kill that
  // can take the whole grace time.
  if (reader_.joinable()) reader_.join();
  for (int fd : inputFds_)
    if (fd >= 0) ::close(fd);
}

int ChildProcess::InputFd(int index) const {
  std::lock_guard lock(mutex_);
  if (index < 0 || static_cast<std::size_t>(index) >= inputFds_.size()) return -1;
  return inputFds_[static_cast<std::size_t>(index)];
}

// Returns the number of bytes the socket took, which may be less than size. The first send comes
// before the deadline is looked at, so zero seconds still writes what fits.
std::size_t ChildProcess::WriteInput(int index, const void* bytes, std::size_t size, double seconds) {
  const int fd = InputFd(index);
  if (fd < 0) return 0;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const auto* data = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    // A full buffer or an interrupted call is tried again; other errors, such as EPIPE from a dead
    // child, end the writing.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
  }
  return done;
}

void ChildProcess::CloseInput(int index) {
  std::lock_guard lock(mutex_);
  if (index < 0 || static_cast<std::size_t>(index) >= inputFds_.size()) return;
  // The child reads end of file after this. The slot stays with -1, so the other stream keeps its
  // index and closing twice does nothing.
  int& fd = inputFds_[static_cast<std::size_t>(index)];
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::optional<int> ChildProcess::ExitCode() const {
  if (IsRunning()) return std::nullopt;
  return exitCode_.load();
}

std::optional<std::string> ChildProcess::NextLine() {
  std::lock_guard lock(mutex_);
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

bool ChildProcess::HasLines() const {
  std::lock_guard lock(mutex_);
  return !lines_.empty();
}

std::size_t ChildProcess::DroppedLines() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void ChildProcess::Kill() {
  std::lock_guard lock(mutex_);
  // Once reaped, the id may belong to another process: the flag is set under this lock.
  if (exitCode_.load() >= 0 || killRequested_.load()) return;
  // The flag starts the reader's countdown to SIGKILL and makes further calls return early.
  killRequested_ = true;
  ::kill(pid_, SIGTERM);
}

bool ChildProcess::Wait(double seconds) const {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (IsRunning()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void ChildProcess::AddBytes(const char* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < size; ++i) {
    char c = data[i];
    // Both characters end a line, so progress output that only returns the carriage is split too.
    // For \r\n the second EndLine finds nothing to add: "ab\r\n\ncd\n" gives the lines ab and cd.
    if (c == '\r' || c == '\n') {
      EndLine();
    } else if (partial_.size() < options_.maxLineBytes) {
      partial_.push_back(c);
    } else {
      partialCut_ = true;  // the rest of an overlong line is dropped
    }
  }
}

void ChildProcess::EndLine() {
  if (!partial_.empty()) {
    // The oldest line makes room: with maxLines 2, the lines a, b and c leave b and c, and
    // dropped_ is 1.
    if (lines_.size() >= options_.maxLines) {
      lines_.pop_front();
      ++dropped_;
    }
    lines_.push_back(std::move(partial_));
  }
  partial_.clear();
  partialCut_ = false;
}

void ChildProcess::ReadAndReap() {
  std::optional<Clock::time_point> killDeadline;
  bool open = true;
  int status = 0;
  bool reaped = false;
  char buffer[4096];
  while (!reaped) {
    if (open) {
      pollfd p{readFd_, POLLIN, 0};
      // The short timeout lets the loop look at the process and at killRequested_ while the child
      // is silent.
      int ready = ::poll(&p, 1, 20);
      if (ready > 0) {
        ssize_t n = ::read(readFd_, buffer, sizeof buffer);
        if (n > 0) {
          AddBytes(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN))
          open = false;
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (killRequested_ && !killDeadline)
      killDeadline =
          Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kKillGraceSeconds));
    {
      std::lock_guard lock(mutex_);
      pid_t got = ::waitpid(pid_, &status, WNOHANG);
      if (got == pid_ || (got < 0 && errno == ECHILD)) {
        reaped = true;
        // 255 stands when the status was lost (ECHILD). An exit with 3 gives 3, and death by
        // SIGKILL, signal 9, gives 137.
        int code = 255;
        if (got == pid_ && WIFEXITED(status)) code = WEXITSTATUS(status);
        if (got == pid_ && WIFSIGNALED(status)) code = 128 + WTERMSIG(status);
        // Set under the lock: from now on the id may name another process, and Kill leaves it alone.
        exitCode_ = code;
      } else if (killDeadline && Clock::now() >= *killDeadline) {
        ::kill(pid_, SIGKILL);
        // Keeps SIGKILL from being sent again on later rounds.
        killDeadline = Clock::time_point::max();
      }
    }
  }
  // What is still in the pipe is read without blocking: a grandchild may hold it open, and what it
  // writes later is not this child's output.
  if (open) {
    int flags = ::fcntl(readFd_, F_GETFL);
    ::fcntl(readFd_, F_SETFL, flags | O_NONBLOCK);
    ssize_t n = 0;
    while ((n = ::read(readFd_, buffer, sizeof buffer)) > 0) AddBytes(buffer, static_cast<std::size_t>(n));
  }
  {
    std::lock_guard lock(mutex_);
    // Output that ends without a line break still counts as a line.
    EndLine();
  }
  ::close(readFd_);
  // Set last, when the exit code and the remaining lines are in place.
  finished_ = true;
}

}  // namespace platform
