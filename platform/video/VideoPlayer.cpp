/*
 * Plays a video file by splitting the work between the main thread and one worker thread that owns
 * the decoders. The main thread queues opens, seeks, closes and frame extractions in a shared
 * block guarded by one mutex. The worker runs them in order and decodes a few pictures ahead when
 * the queue is empty. Each open, seek or close raises a generation number, so pictures and reports
 * made for an earlier one are recognised and dropped. Once a frame, MainThreadWork takes what the
 * worker left, shows the picture that is due, answers extractions and raises the events. The play
 * state in the player itself is touched by the main thread alone; the worker sees only the shared
 * block.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <variant>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "platform/net/AsciiText.h"
#include "platform/video/VideoDecoder.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Pictures the worker decodes ahead of the one shown.
constexpr std::size_t kFramesAhead = 4;

}  // namespace

// One frame extraction, from its request on the main thread to its answer there.
struct VideoPlayer::Extraction {
  std::shared_ptr<engine::Texture> texture;  // main thread only
  ExtractCallback callback;                  // main thread only
  int width = 0;                             // of the picture wanted
  int height = 0;
  double seconds = 0;
  bool accurate = false;
  double thresholdSeconds = 0;
  // Counted from the request, so time spent waiting behind other commands uses it up too.
  Clock::time_point deadline;
};

// What the main thread and the worker share, under one lock. The worker leaves its answers here
// and the main thread takes them in its frame step, so nothing of the worker's runs on it.
struct VideoPlayer::Shared {
  struct OpenFile {
    std::filesystem::path path;
  };
  struct SeekTo {
    double seconds;
  };
  struct CloseFile {};
  struct Command {
    // The value of the shared generation when the command was queued. The worker compares the two
    // after its slow work to see whether the result is still wanted.
    std::uint64_t generation;
    std::variant<OpenFile, SeekTo, CloseFile, std::shared_ptr<Extraction>> what;
  };
  struct Frame {
    std::uint64_t generation;
    DecodedFrame frame;
  };
  struct Opened {
    std::uint64_t generation;
    double duration;
    int width;
    int height;
    double frameSeconds;
    std::shared_ptr<engine::AudioSamples> sound;
  };
  struct Failure {
    std::uint64_t generation;
    VideoDecodeError error;
  };
  // Carries no generation, unlike the other reports: an extraction is answered even if a seek or
  // another open came after it.
  struct Answer {
    std::shared_ptr<Extraction> request;
    std::optional<DecodedFrame> frame;
    VideoError error;
  };

  std::mutex mutex;
  std::condition_variable wake;
  // Looked at before the queue, so commands still waiting at shutdown are left undone.
  bool quit = false;
  // Counts opens, seeks and closes; a picture or answer for an older one is thrown away.
  std::uint64_t generation = 0;
  std::deque<Command> commands;
  std::deque<Frame> frames;
  bool decoding = false;  // the worker decodes ahead (a file is open)
  bool atEnd = false;     // the worker has decoded the last picture of the current generation
  // Opened and failure hold one report each. The main thread empties both in every frame step,
  // whether or not their generation still matches.
  std::optional<Opened> opened;
  std::optional<Failure> failure;
  std::deque<Answer> answers;

  void Send(Command command) {
    {
      std::lock_guard lock(mutex);
      commands.push_back(std::move(command));
    }
    wake.notify_one();
  }
};

// Sorts the text into plain path, file address or anything else, and gives a path for the first
// two only. A plain path is returned as it stands, so a percent sign in it stays a percent sign;
// escapes are decoded only after a file scheme.
std::optional<std::filesystem::path> VideoPlayer::LocalPath(const std::string& pathOrUrl) {
  // A NUL inside the text would cut the name short wherever it is later used as a C string.
  if (pathOrUrl.empty() || pathOrUrl.find('\0') != std::string::npos) return std::nullopt;
  // An address is a scheme of two or more letters followed by a colon ("C:" stays a path).
  const std::size_t colon = pathOrUrl.find(':');
  const bool hasScheme =
      colon != std::string::npos && colon >= 2 &&
      std::all_of(
          pathOrUrl.begin(), pathOrUrl.begin() + static_cast<std::ptrdiff_t>(colon),
          [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }) &&
      std::isalpha(static_cast<unsigned char>(pathOrUrl[0]));
  if (!hasScheme) return std::filesystem::path(pathOrUrl);
  if (AsciiText::Lower(std::string_view(pathOrUrl).substr(0, colon)) != "file") return std::nullopt;
  std::string rest = pathOrUrl.substr(colon + 1);
  if (rest.rfind("//", 0) == 0) {
    rest.erase(0, 2);
    // Only this machine: an empty host or "localhost".
    const std::size_t slash = rest.find('/');
    // Two slashes and a host with no slash after it name no file.
    if (slash == std::string::npos) return std::nullopt;
    const std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    // The slash itself stays, so what is left is an absolute path.
    rest.erase(0, slash);
  }
  std::string decoded;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      decoded.push_back(rest[i]);
      continue;
    }
    // Both digits must lie inside the text, otherwise -1 marks the escape as broken. For "%20" the
    // digits are 2 and 0, giving 2 * 16 + 0 = 32, a space. An escape for NUL is refused here
    // because the check at the top saw only the undecoded text.
    const int hi = i + 2 < rest.size() ? AsciiText::HexDigit(rest[i + 1]) : -1;
    const int lo = i + 2 < rest.size() ? AsciiText::HexDigit(rest[i + 2]) : -1;
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    decoded.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  if (decoded.empty()) return std::nullopt;
  return std::filesystem::path(decoded);
}

namespace {

// The picture an extraction asks for, decoded by `decoder` (open on the file); the error otherwise.
std::optional<DecodedFrame> ExtractWith(VideoDecoder& decoder, double seconds, bool accurate, double threshold,
                                        int width, int height, Clock::time_point deadline, VideoError& error) {
  // Decoding starts at or before the wanted time and runs forward from there, so the loop only has
  // to decide when to stop.
  decoder.SeekBefore(seconds);
  std::optional<DecodedFrame> best;
  std::optional<VideoDecodeError> failure;
  const double eps = 1e-6;
  for (;;) {
    // Checked before each picture, so a decode already under way is finished before the time limit
    // is noticed.
    if (Clock::now() > deadline) {
      error = VideoError::TimedOut;
      return std::nullopt;
    }
    auto frame = decoder.Next(width, height, failure);
    if (failure) {
      error = failure->code;
      return std::nullopt;
    }
    if (!frame) break;  // the end: the last picture stands
    // With pictures at 0.00, 0.04 and 0.08 and 0.05 asked for, 0.00 and then 0.04 are kept; 0.08
    // starts too late and ends the loop, leaving 0.04.
    if (accurate) {
      // The picture shown at `seconds` is the last one that starts by then.
      if (frame->time > seconds + eps && best) break;
      best = std::move(frame);
      if (best->time > seconds + eps) break;  // the time lies before the first picture
    } else {
      // There is only a lower bound: for 10 s and a threshold of 0.5 s, the first picture from 9.5
      // s on is taken. Earlier ones are still kept in `best`, so a file that ends sooner yields
      // its last picture.
      const bool near = frame->time >= seconds - threshold - eps;
      best = std::move(frame);
      if (near) break;
    }
  }
  if (!best) error = VideoError::DecodeFailed;
  return best;
}

}  // namespace

// The worker's loop. The lock is held at the top of every round and let go only for decoding, so
// each branch must take it again before it ends or continues. Decoding, extraction and opening
// share this one thread, so a long extraction holds up decoding ahead.
void VideoPlayer::RunWorker(const std::shared_ptr<Shared>& shared) {
  VideoDecoder player;
  VideoDecoder extractor;
  std::filesystem::path path;
  bool extractorOpen = false;
  std::uint64_t generation = 0;
  std::unique_lock lock(shared->mutex);
  for (;;) {
    // Wakes for shutdown, for a command, or for room in the picture queue while a file is open and
    // not at its end. Whoever changes one of these must notify, or the worker sleeps on.
    shared->wake.wait(lock, [&] {
      return shared->quit || !shared->commands.empty() ||
             (shared->decoding && !shared->atEnd && shared->frames.size() < kFramesAhead);
    });
    if (shared->quit) return;
    // Commands go first; a picture is decoded ahead only when none waits, so a seek is delayed by
    // one picture at most.
    if (shared->commands.empty()) {
      // Decoding ahead, outside the lock.
      const std::uint64_t decodingFor = generation;
      lock.unlock();
      std::optional<VideoDecodeError> failure;
      auto frame = player.Next(0, 0, failure);
      lock.lock();
      // The main thread may have opened, sought or closed while the lock was free. The picture
      // then belongs to the old place, and atEnd must not be touched because it already describes
      // the new one.
      if (shared->generation != decodingFor) continue;
      if (frame) shared->frames.push_back({decodingFor, std::move(*frame)});
      // No picture means the end or a failure; both stop decoding ahead.
      if (!frame) shared->atEnd = true;
      if (failure) {
        shared->failure = Shared::Failure{decodingFor, *failure};
        shared->decoding = false;
      }
      continue;
    }
    Shared::Command command = std::move(shared->commands.front());
    shared->commands.pop_front();
    // Pictures decoded ahead are stamped with the newest generation the worker has taken a command
    // for, not the shared one, which may already belong to a seek still in the queue.
    generation = std::max(generation, command.generation);
    lock.unlock();
    if (auto* open = std::get_if<Shared::OpenFile>(&command.what)) {
      path = open->path;
      extractorOpen = false;
      auto failure = player.Open(path);
      std::shared_ptr<engine::AudioSamples> sound;
      std::optional<DecodedFrame> first;
      if (!failure) {
        sound = player.DecodeSound(path, kMaxSoundSeconds);
        // The first picture comes with the answer, so it is on screen when the player reports ready.
        first = player.Next(0, 0, failure);
        if (!first && !failure) failure = VideoDecodeError{VideoError::DecodeFailed, "No picture in " + path.string()};
      }
      lock.lock();
      // A newer open, seek or close came in while this file was being opened, so its result is
      // dropped without a report.
      if (shared->generation != command.generation) continue;
      if (failure) {
        // With no path, later extractions are answered with NotOpen instead of trying the file
        // again.
        path.clear();
        shared->failure = Shared::Failure{command.generation, *failure};
        continue;
      }
      shared->opened = Shared::Opened{command.generation, player.Duration(),     player.Width(),
                                      player.Height(),    player.FrameSeconds(), std::move(sound)};
      shared->frames.push_back({command.generation, std::move(*first)});
      shared->decoding = true;
      shared->atEnd = false;
    } else if (auto* seek = std::get_if<Shared::SeekTo>(&command.what)) {
      std::optional<DecodedFrame> kept;
      if (player.IsOpen()) {
        player.SeekBefore(seek->seconds);
        // Pictures before the target are decoded and passed over: the first one kept is the one
        // shown at the target.
        std::optional<VideoDecodeError> failure;
        while (auto frame = player.Next(0, 0, failure)) {
          // A picture counts as reached when it ends after the target. At 0.04 s a picture and a
          // target of 1.00, the one at 0.96 ends at 1.00 and is passed over; the one at 1.00 is
          // kept. If the file ends first, the last picture decoded is kept.
          const bool reached = frame->time + player.FrameSeconds() > seek->seconds + 1e-6;
          kept = std::move(frame);
          if (reached) break;
        }
      }
      lock.lock();
      if (shared->generation != command.generation) continue;
      // With no picture at all there is nothing to decode ahead from, so the end is reported at
      // once.
      shared->atEnd = !kept;
      if (kept) shared->frames.push_back({command.generation, std::move(*kept)});
    } else if (std::holds_alternative<Shared::CloseFile>(command.what)) {
      player.Close();
      extractor.Close();
      extractorOpen = false;
      path.clear();
      lock.lock();
    } else {
      auto request = std::get<std::shared_ptr<Extraction>>(command.what);
      VideoError error = VideoError::None;
      std::optional<DecodedFrame> frame;
      // The extraction reads the file through a decoder of its own, so playback keeps its place.
      if (path.empty()) {
        error = VideoError::NotOpen;
      } else if (!extractorOpen) {
        // Opened on the first extraction and kept for the following ones until another file is
        // opened or this one is closed. A failed open leaves the flag unset, so the next request
        // tries again.
        auto failure = extractor.Open(path);
        extractorOpen = !failure;
        if (failure) error = failure->code;
      }
      if (extractorOpen)
        frame = ExtractWith(extractor, request->seconds, request->accurate, request->thresholdSeconds, request->width,
                            request->height, request->deadline, error);
      lock.lock();
      // The worker's own references to the request go at the end of this round, with the lock
      // still held. The main thread therefore holds the last one, and the caller's texture and
      // callback are released there.
      shared->answers.push_back({request, std::move(frame), error});
    }
  }
}

VideoPlayer::VideoPlayer() : context_(&engine::RuntimeContext::Current()), shared_(std::make_shared<Shared>()) {
  context_->AddSystem(*this);
  // The thread gets its own reference to the shared block and no pointer to the player.
  worker_ = std::thread([shared = shared_] { RunWorker(shared); });
}

VideoPlayer::~VideoPlayer() {
  // Comes first, so that a MainThreadWork still on the stack, whose handler destroyed the player,
  // sees it and returns without touching members.
  alive_.reset();
  StopSound();
  {
    std::lock_guard lock(shared_->mutex);
    // Set under the lock; otherwise the worker could test the old value, miss the notification and
    // sleep for good, and the join would never return.
    shared_->quit = true;
  }
  shared_->wake.notify_one();
  if (worker_.joinable()) worker_.join();
  context_->RemoveSystem(*this);
}

double VideoPlayer::Now() const { return context_->GetClock().Now(); }

// Resets the play state at once, so IsReady is false until the worker's report is taken in a later
// frame step. The texture is left alone and goes on showing the old picture until a new one
// arrives.
void VideoPlayer::Open(const std::string& pathOrUrl, bool autoPlay) {
  StopSound();
  playing_ = false;
  open_ = false;
  position_ = 0;
  lastShown_ = -1;
  duration_ = 0;
  width_ = height_ = 0;
  sound_.reset();
  autoPlay_ = autoPlay;
  mediaPath_ = pathOrUrl;
  lastError_ = VideoError::None;
  const auto path = LocalPath(pathOrUrl);
  std::lock_guard lock(shared_->mutex);
  // From here on, everything the worker still produces for the previous file is stale.
  const std::uint64_t generation = ++shared_->generation;
  shared_->frames.clear();
  shared_->opened.reset();
  // Keeps the worker from decoding the old file further before it takes the open command.
  shared_->decoding = false;
  shared_->atEnd = false;
  showNext_ = true;
  if (!path) {
    // Refused here, and told in a later frame like every other failure.
    shared_->failure = Shared::Failure{
        generation, VideoDecodeError{VideoError::UnsupportedUrl, "Only local files are played: " + pathOrUrl}};
    return;
  }
  shared_->failure.reset();
  shared_->commands.push_back({generation, Shared::OpenFile{*path}});
  shared_->wake.notify_one();
}

void VideoPlayer::Close() {
  StopSound();
  playing_ = false;
  open_ = false;
  mediaPath_.clear();
  sound_.reset();
  // Filled while the queue is being filtered and handed over below, so MainThreadWork delivers
  // these answers and no callback runs inside Close.
  std::deque<Shared::Answer> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    const std::uint64_t generation = ++shared_->generation;
    shared_->frames.clear();
    shared_->opened.reset();
    shared_->failure.reset();
    shared_->decoding = false;
    // Extractions not yet begun are answered now, with nothing.
    std::erase_if(shared_->commands, [&](Shared::Command& c) {
      if (auto* request = std::get_if<std::shared_ptr<Extraction>>(&c.what)) {
        dropped.push_back({*request, std::nullopt, VideoError::NotOpen});
        return true;
      }
      return false;
    });
    shared_->commands.push_back({generation, Shared::CloseFile{}});
  }
  shared_->wake.notify_one();
  std::lock_guard lock(shared_->mutex);
  for (auto& answer : dropped) shared_->answers.push_back(std::move(answer));
}

bool VideoPlayer::IsReady() const { return open_; }

double VideoPlayer::CurrentTime() const {
  if (!playing_) return position_;
  // The position is worked out, not counted up: begun at 5 s when the clock read 100, it is 7.5 s
  // when the clock reads 102.5. Whatever changes position_ during play must set anchorClock_ too.
  return std::clamp(position_ + (Now() - anchorClock_), 0.0, duration_);
}

void VideoPlayer::Play() {
  if (!open_ || playing_) return;
  // At the end, playing starts over. Seek runs while playing_ is still false, so it starts no
  // sound; that is done once, below.
  if (position_ >= duration_ - 1e-6) Seek(0);
  playing_ = true;
  anchorClock_ = Now();
  StartSound();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  // Must come before playing_ is cleared, because CurrentTime then returns the old position_.
  position_ = CurrentTime();
  playing_ = false;
  StopSound();
}

void VideoPlayer::Stop() {
  Pause();
  if (open_) Seek(0);
}

void VideoPlayer::Seek(double seconds) {
  if (!open_) return;
  const bool wasPlaying = playing_;
  if (wasPlaying) StopSound();
  // NaN and infinity become 0, since clamping would let NaN through and every later time
  // comparison would fail.
  position_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, duration_);
  anchorClock_ = Now();
  showNext_ = true;
  {
    std::lock_guard lock(shared_->mutex);
    // The new generation, the emptied queue and the command go in under one lock, so the worker
    // cannot slip in a picture from the old place between them.
    const std::uint64_t generation = ++shared_->generation;
    shared_->frames.clear();
    shared_->atEnd = false;
    shared_->commands.push_back({generation, Shared::SeekTo{position_}});
  }
  shared_->wake.notify_one();
  if (wasPlaying) StartSound();
}

// A muted video still has a running voice at volume 0, so unmuting brings the sound back in step
// without restarting it.
void VideoPlayer::Muted(bool muted) {
  muted_ = muted;
  if (voice_ != 0) engine::AudioOutput::Current().SetVolume(voice_, muted ? 0.0f : 1.0f);
}

void VideoPlayer::TargetImage(engine::Ref<engine::RawImage> image) {
  image_ = std::move(image);
  if (auto* raw = image_.Get(); raw && texture_) raw->Texture(texture_);
}

void VideoPlayer::ExtractFrameAsync(std::shared_ptr<engine::Texture> texture, ExtractCallback callback, double seconds,
                                    bool accurate, int timeoutMs, int thresholdMs) {
  auto request = std::make_shared<Extraction>();
  // The size is read now, on the main thread, because the worker must not touch the texture.
  // Without a usable texture the video's own size is taken.
  request->width = texture && !texture->IsDestroyed() ? texture->Width() : width_;
  request->height = texture && !texture->IsDestroyed() ? texture->Height() : height_;
  request->texture = std::move(texture);
  request->callback = std::move(callback);
  request->seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  request->accurate = accurate;
  request->thresholdSeconds = std::max(0, thresholdMs) / 1000.0;
  request->deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
  std::lock_guard lock(shared_->mutex);
  if (!open_) {
    // Even a refusal goes through the answers, so the callback comes in a later frame step and not
    // inside this call.
    shared_->answers.push_back({request, std::nullopt, VideoError::NotOpen});
    return;
  }
  shared_->commands.push_back({shared_->generation, request});
  shared_->wake.notify_one();
}

// Starts a new voice at position_, so callers set the position first. Any earlier voice is
// stopped, so two never overlap.
void VideoPlayer::StartSound() {
  StopSound();
  if (!sound_ || sound_->FrameCount() == 0) return;
  const auto from = static_cast<std::size_t>(position_ * sound_->sampleRate);
  // The sound track may be shorter than the pictures; from there on playback is silent.
  if (from >= sound_->FrameCount()) return;
  // The voice plays from the current position: the samples from there on, as a clip of their own.
  auto rest = std::make_shared<engine::AudioSamples>();
  rest->sampleRate = sound_->sampleRate;
  rest->channels = sound_->channels;
  // Samples are interleaved, so the frame index is multiplied by the channels: at 2.5 s, 48000 Hz
  // and stereo, frame 120000 starts at sample 240000.
  rest->data.assign(
      sound_->data.begin() + static_cast<std::ptrdiff_t>(from * static_cast<std::size_t>(sound_->channels)),
      sound_->data.end());
  engine::AudioVoice voice;
  voice.id = engine::AudioOutput::NewVoiceId();
  voice.clip = std::make_shared<engine::AudioClip>("Video sound", std::move(rest));
  voice.sourceName = "VideoPlayer";
  voice.volume = muted_ ? 0.0f : 1.0f;
  voice.startTime = engine::Time::TimeSinceStart();
  engine::AudioOutput::Current().Start(voice);
  voice_ = voice.id;
}

void VideoPlayer::StopSound() {
  if (voice_ == 0) return;
  engine::AudioOutput::Current().Stop(voice_, engine::Time::TimeSinceStart());
  voice_ = 0;
}

void VideoPlayer::Show(std::vector<std::uint8_t> pixels, int width, int height) {
  // The texture is reused while the size stays the same; a new one is made after a change of size
  // or when someone destroyed it.
  if (!texture_ || texture_->IsDestroyed() || texture_->Width() != width || texture_->Height() != height) {
    texture_ = engine::Texture::Create(width, height, std::move(pixels), engine::TextureFormat::RGBA32, "Video");
    if (auto* raw = image_.Get()) raw->Texture(texture_);
  } else {
    texture_->SetPixels(std::move(pixels));
  }
  if (auto* raw = image_.Get(); raw && raw->Texture() != texture_) raw->Texture(texture_);
}

// The state is settled before the event, so a handler may call Play to loop: it finds the position
// at the end and seeks to 0.
void VideoPlayer::Finish() {
  position_ = duration_;
  playing_ = false;
  StopSound();
  finished_.Raise();
}

// Works in two halves: reports are moved out under the lock, then textures, callbacks and events
// are handled without it. Handlers may call Open, Seek or Close, which take the same mutex and
// would deadlock otherwise.
void VideoPlayer::MainThreadWork() {
  std::optional<Shared::Opened> opened;
  std::optional<Shared::Failure> failure;
  std::deque<Shared::Answer> answers;
  std::optional<DecodedFrame> due;
  bool atEnd = false;
  bool pending = false;
  {
    std::lock_guard lock(shared_->mutex);
    const std::uint64_t generation = shared_->generation;
    if (shared_->opened && shared_->opened->generation == generation) opened = std::move(shared_->opened);
    shared_->opened.reset();
    if (shared_->failure && shared_->failure->generation == generation) failure = std::move(shared_->failure);
    shared_->failure.reset();
    answers.swap(shared_->answers);
    std::erase_if(shared_->frames, [&](const Shared::Frame& f) { return f.generation != generation; });
    if (opened) {
      // Set before the picture is chosen below, because CurrentTime clamps to the duration.
      open_ = true;
      duration_ = opened->duration;
      width_ = opened->width;
      height_ = opened->height;
      frameSeconds_ = opened->frameSeconds;
      sound_ = std::move(opened->sound);
    }
    // The picture due now: the newest whose time has come (all older ones are passed over), or
    // after an open or a seek the first one, whatever its time.
    const double now = CurrentTime();
    // Playing at 1.00 with pictures at 0.92, 0.96, 1.00 and 1.04 queued, the first three are
    // taken, 1.00 is shown and 1.04 stays. While paused, only the one picture after an open or a
    // seek is taken.
    while (!shared_->frames.empty() && (showNext_ || (playing_ && shared_->frames.front().frame.time <= now + 1e-6))) {
      due = std::move(shared_->frames.front().frame);
      shared_->frames.pop_front();
      if (showNext_) {
        showNext_ = false;
        if (!playing_) break;
      }
    }
    atEnd = shared_->atEnd && shared_->frames.empty();
    // An open or a seek on its way holds the end back; extractions do not.
    pending = std::any_of(shared_->commands.begin(), shared_->commands.end(), [](const Shared::Command& c) {
      return !std::holds_alternative<std::shared_ptr<Extraction>>(c.what);
    });
  }
  // Pictures may have been taken from the queue, so the worker may have room to decode again.
  shared_->wake.notify_one();
  if (due) {
    lastShown_ = due->time;
    Show(std::move(due->pixels), due->width, due->height);
  }
  const std::weak_ptr<bool> alive = alive_;
  for (auto& answer : answers) {
    // The previous callback may have destroyed the player. Only locals may be used until this has
    // been checked.
    if (alive.expired()) return;
    auto& request = answer.request;
    if (!answer.frame) {
      engine::Log::Warning("[VideoPlayer] No picture at {} s of {}: {}", request->seconds, mediaPath_,
                           VideoErrorName(answer.error));
      if (request->callback) request->callback(nullptr);
      continue;
    }
    std::shared_ptr<engine::Texture> target = request->texture;
    // Checked again because the texture may have been destroyed since the request. If it no longer
    // fits, the callback gets a new texture instead of the one passed in.
    if (target && !target->IsDestroyed() && target->Width() == answer.frame->width &&
        target->Height() == answer.frame->height)
      target->SetPixels(std::move(answer.frame->pixels));
    else
      target = engine::Texture::Create(answer.frame->width, answer.frame->height, std::move(answer.frame->pixels),
                                       engine::TextureFormat::RGBA32, "Video frame");
    if (request->callback) request->callback(target);
  }
  if (alive.expired()) return;
  if (failure) {
    lastError_ = failure->error.code;
    // The file opened but decoding failed before this step saw it, so it does not become ready and
    // only the error is raised.
    if (opened) open_ = false;
    playing_ = false;
    StopSound();
    engine::Log::Error("[VideoPlayer] {}: {}", VideoErrorName(failure->error.code), failure->error.message);
    error_.Raise(failure->error.code, failure->error.message);
    return;
  }
  if (opened) {
    ready_.Raise();
    // The ready handler may have destroyed the player, closed it or opened another file, so both
    // are checked before playing.
    if (!alive.expired() && autoPlay_ && open_) Play();
    return;
  }
  // The end: every picture shown and the last one's time gone by (or the clip's duration reached).
  if (playing_ && !pending &&
      (CurrentTime() >= duration_ - 1e-6 || (atEnd && CurrentTime() >= lastShown_ + frameSeconds_)))
    Finish();
}

}  // namespace platform
