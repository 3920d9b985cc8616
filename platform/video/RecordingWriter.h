#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/ChildProcess.h"

namespace platform {

// Feeds one encoder child with frames on a thread of its own, so that the main thread hands a frame
// on and never waits for the child. The child reads the pictures on its standard input and the
// sound on its descriptor 3 (ChildProcess::Options::inputStreams = 2). At most `maxQueuedFrames`
// wait; a frame that finds the queue full is dropped and counted. The writer ends in one of three
// ways, reported once through `done` on the writer's thread: the input was finished, written to
// its end and the child exited with 0 (success); the child died, closed its input, took nothing for
// `stallSeconds` or did not exit within `finishSeconds` of the end of its input (failure, the child
// is killed, the message is its last diagnostic line or why it was given up); or Abort was called
// (failure "aborted", nothing else reported).
class RecordingWriter {
 public:
  struct Result {
    bool ok = false;
    std::string error;  // empty on success
  };
  struct Limits {
    std::size_t maxQueuedFrames = 30;
    double stallSeconds = 10;
    double finishSeconds = 60;
  };

  RecordingWriter(std::shared_ptr<ChildProcess> child, Limits limits, std::function<void(const Result&)> done);
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;
  // Aborts when still running and joins the thread.
  ~RecordingWriter();

  // A buffer for the next frame's picture, reused from frames already written when there is one.
  std::vector<std::uint8_t> TakeBuffer();
  // Queues one frame's picture and sound; false (and the frame dropped) when the queue is full or
  // the writer has ended or was told to finish. Any thread, never blocks.
  bool Push(std::vector<std::uint8_t> picture, std::vector<float> sound);
  // Writes what is queued, ends the child's input and waits (on the writer's thread) for the child
  // to finish its file. Returns at once.
  void Finish();
  // Kills the child and drops what is queued; returns at once.
  void Abort();
  // Waits for the thread to end; call after `done` was reported or after Abort.
  void Join();

  std::size_t Dropped() const;
  const std::shared_ptr<ChildProcess>& Child() const { return child_; }

 private:
  struct Item {
    std::vector<std::uint8_t> picture;
    std::vector<float> sound;
  };
  void Run();
  // Writes what each stream can take now of its next frames (waiting at most 50 ms for the child);
  // `next` counts the frames a stream finished, `offset` the bytes of its frame under way. Returns
  // the error text when the child cannot take more.
  std::string WriteSome(std::deque<Item>& inflight, std::size_t (&next)[2], std::size_t (&offset)[2]);
  std::string LastChildLine();

  std::shared_ptr<ChildProcess> child_;
  Limits limits_;
  std::function<void(const Result&)> done_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Item> queue_;
  std::vector<std::vector<std::uint8_t>> spare_;
  bool finishing_ = false;
  bool aborted_ = false;
  bool ended_ = false;
  std::size_t dropped_ = 0;
  std::string lastLine_;
  std::size_t inflightCount_ = 0;  // frames taken from the queue and not yet written
  // The writer's thread only.
  bool childFailed_ = false;
  std::chrono::steady_clock::time_point lastProgress_;
  std::thread thread_;
};

}  // namespace platform
