#include "platform/video/RecordingWriter.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

RecordingWriter::RecordingWriter(std::shared_ptr<ChildProcess> child, Limits limits,
                                 std::function<void(const Result&)> done)
    : child_(std::move(child)), limits_(limits), done_(std::move(done)) {
  if (limits_.maxQueuedFrames == 0) limits_.maxQueuedFrames = 1;
  thread_ = std::thread([this] { Run(); });
}

RecordingWriter::~RecordingWriter() {
  Abort();
  Join();
}

std::vector<std::uint8_t> RecordingWriter::TakeBuffer() {
  std::lock_guard lock(mutex_);
  if (spare_.empty()) return {};
  std::vector<std::uint8_t> buffer = std::move(spare_.back());
  spare_.pop_back();
  return buffer;
}

bool RecordingWriter::Push(std::vector<std::uint8_t> picture, std::vector<float> sound) {
  {
    std::lock_guard lock(mutex_);
    if (ended_ || finishing_ || aborted_ || queue_.size() + inflightCount_ >= limits_.maxQueuedFrames) {
      ++dropped_;
      return false;
    }
    queue_.push_back(Item{std::move(picture), std::move(sound)});
  }
  wake_.notify_one();
  return true;
}

void RecordingWriter::Finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
}

void RecordingWriter::Abort() {
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    aborted_ = true;
  }
  wake_.notify_one();
}

void RecordingWriter::Join() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

std::size_t RecordingWriter::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::string RecordingWriter::LastChildLine() {
  while (auto line = child_->NextLine()) lastLine_ = std::move(*line);
  return lastLine_;
}

std::string RecordingWriter::WriteSome(std::deque<Item>& inflight, std::size_t (&next)[2], std::size_t (&offset)[2]) {
  pollfd fds[2];
  int streams[2] = {0, 0};
  nfds_t count = 0;
  for (int s = 0; s < 2; ++s) {
    if (next[static_cast<std::size_t>(s)] >= inflight.size()) continue;
    const int fd = child_->InputFd(s);
    if (fd < 0) return "the encoder's input is closed";
    streams[count] = s;
    fds[count++] = pollfd{fd, POLLOUT, 0};
  }
  if (count == 0) return {};
  const int ready = ::poll(fds, count, 50);
  if (ready < 0 && errno != EINTR) return std::string("waiting for the encoder failed: ") + std::strerror(errno);
  for (nfds_t i = 0; i < count; ++i) {
    if (!(fds[i].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
    const int s = streams[i];
    const auto su = static_cast<std::size_t>(s);
    const Item& item = inflight[next[su]];
    const auto* data =
        s == 0 ? static_cast<const void*>(item.picture.data()) : static_cast<const void*>(item.sound.data());
    const std::size_t size = s == 0 ? item.picture.size() : item.sound.size() * sizeof(float);
    const ssize_t n = size > offset[su] ? ::send(fds[i].fd, static_cast<const char*>(data) + offset[su],
                                                 size - offset[su], MSG_NOSIGNAL)
                                        : 0;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      childFailed_ = true;
      return "the encoder stopped reading: " + std::string(std::strerror(errno));
    }
    if (n > 0) {
      offset[su] += static_cast<std::size_t>(n);
      lastProgress_ = std::chrono::steady_clock::now();
    }
    if (offset[su] >= size) {
      ++next[su];
      offset[su] = 0;
    }
  }
  return {};
}

void RecordingWriter::Run() {
  std::string error;
  // The frames taken from the queue and not yet written on both streams. Each stream goes through
  // them at its own pace: the child may read one input far ahead of the other (it probes its first
  // input before it opens the second), and a writer that waited for one stream alone would stall.
  std::deque<Item> inflight;
  std::size_t next[2] = {0, 0};
  std::size_t offset[2] = {0, 0};
  lastProgress_ = Clock::now();
  for (;;) {
    bool finishing = false;
    {
      std::unique_lock lock(mutex_);
      const bool idle = next[0] >= inflight.size() && next[1] >= inflight.size();
      if (idle)
        wake_.wait_for(lock, std::chrono::milliseconds(50),
                       [this] { return aborted_ || finishing_ || !queue_.empty(); });
      if (aborted_) {
        error = "aborted";
        break;
      }
      while (!queue_.empty()) {
        inflight.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
      finishing = finishing_;
      // Frames written on both streams leave; their picture buffers serve again.
      while (!inflight.empty() && next[0] > 0 && next[1] > 0) {
        if (spare_.size() < 4) spare_.push_back(std::move(inflight.front().picture));
        inflight.pop_front();
        --next[0];
        --next[1];
      }
      inflightCount_ = inflight.size();
    }
    // Once told to finish, a stream written to its end is closed at once: the child may wait for the
    // end of one input before it reads the other.
    if (finishing)
      for (int st = 0; st < 2; ++st)
        if (next[st] >= inflight.size()) child_->CloseInput(st);
    const bool idle = next[0] >= inflight.size() && next[1] >= inflight.size();
    if (idle) {
      if (finishing) break;
      if (!child_->IsRunning()) {
        childFailed_ = true;
        error = "the encoder ended early";
        break;
      }
      lastProgress_ = Clock::now();
      continue;
    }
    error = WriteSome(inflight, next, offset);
    if (!error.empty()) break;
    if (Clock::now() - lastProgress_ > Seconds(limits_.stallSeconds)) {
      error = "the encoder took no data for " + std::to_string(static_cast<int>(limits_.stallSeconds)) + " s";
      break;
    }
  }
  if (error.empty()) {
    child_->CloseInput(0);
    child_->CloseInput(1);
    const auto deadline = Clock::now() + Seconds(limits_.finishSeconds);
    while (child_->IsRunning() && Clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        if (aborted_) break;
      }
      child_->Wait(0.05);
    }
    if (child_->IsRunning()) {
      std::lock_guard lock(mutex_);
      error = aborted_ ? "aborted" : "the encoder did not finish the file in time";
    } else if (child_->ExitCode() != 0) {
      childFailed_ = true;
      error = "the encoder failed with exit code " + std::to_string(child_->ExitCode().value_or(-1));
    }
  }
  // A child that failed says why on its diagnostic stream: its last line is read once it ended (the
  // reading thread has then taken in everything it wrote) and stands for the error.
  if (childFailed_) {
    child_->Wait(2.0);
    const std::string line = LastChildLine();
    if (!line.empty()) error = line;
  }
  if (!error.empty()) child_->Kill();
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    queue_.clear();
  }
  if (error == "aborted") return;
  done_(Result{error.empty(), error});
}

}  // namespace platform
