#include "platform/video/VideoRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "platform/ffmpeg/FfmpegProgram.h"
#include "platform/video/AppSoundCapture.h"
#include "platform/video/AudioSourceCapture.h"
#include "platform/video/MicrophoneCapture.h"
#include "platform/video/RecordingWriter.h"

namespace platform {

namespace {

// A camera that stalled for longer than this (the app was in the background) is not made up for
// with a burst of repeated pictures: the file goes on from where the camera comes back.
constexpr double kLongestGapSeconds = 2.0;

double Now() { return engine::RuntimeContext::Current().GetClock().Now(); }

}  // namespace

struct VideoRecorder::Recording {
  std::filesystem::path path;
  int width = 0;  // of the pictures handed on, even (H.264 in 4:2:0 needs even sides)
  int height = 0;
  int frameRate = 30;
  double startTime = 0;
  std::int64_t frames = 0;
  std::unique_ptr<RecorderAudio> audio;
  std::unique_ptr<RecordingWriter> writer;
};

VideoRecorder::VideoRecorder(std::shared_ptr<ICameraCapture> camera, Limits limits)
    : camera_(std::move(camera)), limits_(limits) {}

VideoRecorder::~VideoRecorder() {
  *alive_ = false;
  imageConnection_ = {};
  if (active_) finishing_.push_back(std::move(active_));
  for (auto& recording : finishing_) {
    recording->writer->Abort();
    recording->writer->Join();
    std::error_code ignored;
    std::filesystem::remove(recording->path, ignored);
  }
}

void VideoRecorder::FrameRate(int framesPerSecond) {
  if (framesPerSecond < kMinFrameRate || framesPerSecond > kMaxFrameRate)
    throw engine::ArgumentOutOfRangeException("A recording's frame rate is 1 to 120 pictures per second.");
  frameRate_ = framesPerSecond;
}

std::int64_t VideoRecorder::FramesDropped() const {
  return last_ ? static_cast<std::int64_t>(last_->writer->Dropped()) : 0;
}

std::optional<pid_t> VideoRecorder::EncoderPid() const {
  if (!active_) return std::nullopt;
  return active_->writer->Child()->Pid();
}

std::vector<std::string> VideoRecorder::EncoderArguments(int width, int height, int frameRate,
                                                         const std::filesystem::path& path) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::vector<std::string> args{"-hide_banner", "-loglevel", "error", "-nostats",
                                // The pictures, raw, on standard input.
                                "-f", "rawvideo", "-probesize", "32", "-pix_fmt", "rgba", "-video_size", size,
                                "-framerate", std::to_string(frameRate), "-thread_queue_size", "64", "-i", "pipe:0",
                                // The sound, raw, on descriptor 3.
                                "-f", "f32le", "-probesize", "32", "-ar", std::to_string(RecorderAudio::kSampleRate),
                                "-ac", std::to_string(RecorderAudio::kChannels), "-thread_queue_size", "64", "-i",
                                "pipe:3", "-map", "0:v:0", "-map", "1:a:0"};
  if (width % 2 != 0 || height % 2 != 0)
    args.insert(args.end(), {"-vf", "crop=" + std::to_string(width & ~1) + ":" + std::to_string(height & ~1) + ":0:0"});
  // The file's name is written with the file protocol, so that no text inside it names another.
  args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a",
                           "128k", "-movflags", "+faststart", "-f", "mp4", "file:" + path.string()});
  return args;
}

std::filesystem::path VideoRecorder::NewFilePath() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
  const std::string base = "VID_" + std::string(stamp) + "_" + std::to_string(millis);
  std::filesystem::path path = folder_ / (base + ".mp4");
  for (int n = 2; std::filesystem::exists(path); ++n) path = folder_ / (base + "_" + std::to_string(n) + ".mp4");
  return path;
}

std::unique_ptr<RecorderAudio> VideoRecorder::MakeAudio() const {
  switch (audioMode_) {
    case RecorderAudioMode::AppSound: return std::make_unique<AppSoundCapture>();
    case RecorderAudioMode::Microphone: return std::make_unique<MicrophoneCapture>();
    case RecorderAudioMode::AudioSource: return std::make_unique<AudioSourceCapture>(audioSource_);
    case RecorderAudioMode::None: break;
  }
  return std::make_unique<SilentRecorderAudio>();
}

std::string VideoRecorder::StartRecording() {
  if (active_) throw engine::InvalidOperationException("A video recording runs already.");
  const auto texture = camera_ ? camera_->CurrentTexture() : nullptr;
  if (!camera_ || !camera_->IsRunning() || !texture || texture->IsDestroyed())
    throw VideoRecorderException("The camera has no picture to record yet.");
  if (texture->Width() < 2 || texture->Height() < 2)
    throw VideoRecorderException("The camera's pictures are too small to record.");
  std::error_code error;
  if (!folder_.empty()) std::filesystem::create_directories(folder_, error);
  if (!folder_.empty() && !std::filesystem::is_directory(folder_))
    throw VideoRecorderException("The recordings folder " + folder_.string() + " cannot be made" +
                                 (error ? ": " + error.message() : std::string()) + ".");

  auto recording = std::make_shared<Recording>();
  recording->path = NewFilePath();
  recording->width = texture->Width() & ~1;
  recording->height = texture->Height() & ~1;
  recording->frameRate = frameRate_;
  ChildProcess::Options options;
  options.inputStreams = 2;
  options.maxLines = 64;
  std::shared_ptr<ChildProcess> child;
  try {
    child = FfmpegProgram::Start(EncoderArguments(texture->Width(), texture->Height(), frameRate_, recording->path),
                                 options);
  } catch (const std::exception& e) {
    throw VideoRecorderException(std::string("The video encoder cannot start: ") + e.what());
  }
  recording->audio = MakeAudio();
  RecordingWriter::Limits limits;
  const auto frameBytes = static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()) * 4;
  limits.maxQueuedFrames = std::max<std::size_t>(2, limits_.maxQueuedBytes / frameBytes);
  limits.stallSeconds = limits_.stallSeconds;
  limits.finishSeconds = limits_.finishSeconds;
  // The writer reports on its own thread; the end is taken to the main thread, to a recorder that
  // still lives and a recording it still knows.
  const auto dispatcher = engine::MainThreadDispatcher::Current();
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<Recording> weak = recording;
  recording->writer = std::make_unique<RecordingWriter>(
      std::move(child), limits, [this, dispatcher, alive, weak](const RecordingWriter::Result& result) {
        dispatcher.Post([this, alive, weak, result] {
          auto live = alive.lock();
          auto ended = weak.lock();
          if (live && *live && ended) Ended(ended, result.ok, result.error);
        });
      });
  recording->startTime = Now();
  active_ = recording;
  last_ = recording;
  framesWritten_ = 0;
  imageConnection_ = camera_->OnImage().Connect([this](const CameraImage& image) { OnImage(image); });
  engine::Log::Info("[VideoRecorder] Recording {} x {} at {} frames/s into {}", recording->width, recording->height,
                    frameRate_, recording->path.string());
  return recording->path.string();
}

void VideoRecorder::OnImage(const CameraImage& image) {
  if (!active_) return;
  Recording& r = *active_;
  const double since = image.time - r.startTime;
  if (since < -1e-9) return;  // taken before the start
  // Frame k shows the newest picture taken by start + k / rate; the picture taken at the start itself
  // is not waited for, so frame 0 is the first picture after it.
  auto due = static_cast<std::int64_t>(std::floor(since * r.frameRate + 1e-6));
  const auto longest = static_cast<std::int64_t>(kLongestGapSeconds * r.frameRate);
  if (due - r.frames > longest) r.frames = due - longest;
  while (r.frames < due) HandOn(image);
}

void VideoRecorder::HandOn(const CameraImage& image) {
  Recording& r = *active_;
  std::vector<std::uint8_t> picture = r.writer->TakeBuffer();
  const auto rowBytes = static_cast<std::size_t>(r.width) * 4;
  picture.resize(rowBytes * static_cast<std::size_t>(r.height));
  // A picture of another size (the camera was switched) is fitted at the top left, the rest black.
  const int rows = std::min(r.height, image.height);
  const std::size_t copyBytes = static_cast<std::size_t>(std::min(r.width, image.width)) * 4;
  const auto inRow = static_cast<std::size_t>(image.width) * 4;
  if (rows < r.height || copyBytes < rowBytes) std::fill(picture.begin(), picture.end(), std::uint8_t{0});
  if (image.pixels.size() >= inRow * static_cast<std::size_t>(image.height)) {
    for (int y = 0; y < rows; ++y) {
      // Rows stored bottom-up are turned upright here.
      const int from = image.isVerticallyMirrored ? image.height - 1 - y : y;
      std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(from) * inRow), copyBytes,
                  picture.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    }
  }
  // The sound of frame k runs from k / rate to (k + 1) / rate, rounded to whole sound frames.
  const auto rate = static_cast<std::int64_t>(RecorderAudio::kSampleRate);
  const std::int64_t k = r.frames;
  const auto soundFrames = static_cast<std::size_t>((k + 1) * rate / r.frameRate - k * rate / r.frameRate);
  std::vector<float> sound(soundFrames * RecorderAudio::kChannels);
  r.audio->Read(sound);
  r.writer->Push(std::move(picture), std::move(sound));
  ++r.frames;
  ++framesWritten_;
}

void VideoRecorder::StopRecording() {
  if (!active_) return;
  imageConnection_ = {};
  // Every file holds at least one picture, so a stop right after the start still makes a video.
  if (active_->frames == 0) {
    const auto texture = camera_->CurrentTexture();
    if (texture && !texture->IsDestroyed())
      HandOn(CameraImage{texture->Width(), texture->Height(), texture->Pixels(), false, active_->startTime});
  }
  // The sound source goes now: a device or the mixer's tap is not held while the file is finished.
  active_->audio.reset();
  active_->writer->Finish();
  finishing_.push_back(std::move(active_));
  active_.reset();
}

void VideoRecorder::Ended(const std::shared_ptr<Recording>& recording, bool ok, const std::string& error) {
  recording->writer->Join();
  if (active_ == recording) {
    imageConnection_ = {};
    active_.reset();
  }
  recording->audio.reset();
  std::erase(finishing_, recording);
  const std::string path = recording->path.string();
  if (ok) {
    engine::Log::Info("[VideoRecorder] Finished {} ({} frames)", path, recording->frames);
    completed_.Raise(path, recording->width, recording->height);
    return;
  }
  std::error_code ignored;
  std::filesystem::remove(recording->path, ignored);
  engine::Log::Error("[VideoRecorder] The recording {} failed: {}", path, error);
  failed_.Raise(path, error);
}

}  // namespace platform
