#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"

namespace platform {

// A program that could not be started (not found, not executable, no resources).
class ProcessStartException : public engine::EngineException {
 public:
  using engine::EngineException::EngineException;
};

// One child process started straight from an argument vector: no shell sees the arguments, so no
// text inside them can change what runs. Its standard input and output are /dev/null (or the output
// joins the diagnostic stream, and the input may be fed by this process: see Options::inputStreams);
// its diagnostic output (standard error) is read by a thread of this
// object into lines split at CR or LF, each at most `maxLineBytes` long and at most `maxLines` of
// them waiting, the oldest dropped first. The same thread reaps the child. Every operation may be
// called from any thread.
class ChildProcess {
 public:
  struct Options {
    std::size_t maxLineBytes = 4096;
    std::size_t maxLines = 2000;
    bool mergeStandardOutput = false;  // standard output goes into the diagnostic lines too
    // How many streams this process writes into the child: 0 leaves its standard input on /dev/null,
    // 1 feeds standard input, 2 feeds descriptor 3 as well (a second input such as a sound track).
    int inputStreams = 0;
  };

  // How long a child may take to end after SIGTERM before it gets SIGKILL.
  static constexpr double kKillGraceSeconds = 1.0;

  // Starts argv[0] (searched on PATH when it holds no slash) with these arguments, known to the current
  // context's registry, which reaps it at the context's end at the latest; throws
  // ArgumentException for an empty vector or an argument holding NUL, and ProcessStartException when
  // the program cannot be started.
  static std::shared_ptr<ChildProcess> Start(const std::vector<std::string>& argv, Options options);
  static std::shared_ptr<ChildProcess> Start(const std::vector<std::string>& argv) { return Start(argv, Options{}); }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills a child that still runs and waits until it is reaped.
  ~ChildProcess();

  pid_t Pid() const { return pid_; }
  // True until the child has been reaped and its diagnostic output read to its end.
  bool IsRunning() const { return !finished_.load(); }
  // The exit status once reaped: the program's own code, or 128 + the signal that ended it.
  std::optional<int> ExitCode() const;
  // Removes and yields the oldest waiting diagnostic line, or nothing.
  std::optional<std::string> NextLine();
  // Whether diagnostic lines are waiting.
  bool HasLines() const;
  // How many lines were dropped because too many were waiting.
  std::size_t DroppedLines() const;
  // Sends SIGTERM now and SIGKILL when the child still lives kKillGraceSeconds later; returns at once.
  void Kill();
  // Blocks until the child has been reaped, at most `seconds`; returns whether it was.
  bool Wait(double seconds) const;

  // The writing end of input stream `index` (0 standard input, 1 descriptor 3): a non-blocking
  // stream socket, so that a child that died answers a write with EPIPE and never with SIGPIPE
  // (write with send and MSG_NOSIGNAL); -1 when the stream was not asked for or is closed. Owned by
  // this object: use it only while the object lives and the stream is open.
  int InputFd(int index) const;
  // Writes all of `bytes` to input stream `index`, waiting at most `seconds` in all for the child
  // to take them; returns how many it took (fewer when the time ran out or the child closed its end).
  std::size_t WriteInput(int index, const void* bytes, std::size_t size, double seconds);
  // Closes input stream `index`, which the child reads as its end; nothing when it is closed.
  void CloseInput(int index);

 private:
  ChildProcess(pid_t pid, int readFd, std::vector<int> inputFds, Options options);
  void ReadAndReap();
  void AddBytes(const char* data, std::size_t size);
  void EndLine();

  pid_t pid_;
  int readFd_;
  std::vector<int> inputFds_;
  Options options_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> killRequested_{false};
  std::atomic<int> exitCode_{-1};
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
  std::string partial_;
  bool partialCut_ = false;
  std::thread reader_;
};

}  // namespace platform
