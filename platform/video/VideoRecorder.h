#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/events/Event.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "platform/camera/ICameraCapture.h"

namespace platform {

class RecorderAudio;
class RecordingWriter;

// A recording that could not start (no folder, no encoder program, no camera picture yet).
class VideoRecorderException : public engine::EngineException {
 public:
  using engine::EngineException::EngineException;
};

// Where a recording's sound track comes from.
enum class RecorderAudioMode {
  None,         // a silent track
  AppSound,     // what the app plays through the engine's audio output
  Microphone,   // the microphone; silent without a capture device
  AudioSource,  // one audio source's main clip (AudioSource(...) names it); silent without one
};

// Records the camera's pictures into an MP4 file (H.264 through libx264 and AAC sound) by piping raw
// frames into the ffmpeg program. Every file has one video and one sound track, the sound silent
// when the chosen source has none, so that all recordings can be cut and joined alike. Pictures are
// taken at the set frame rate by the camera's own picture times: a camera that delivers slower has
// pictures repeated, a faster one has them skipped, so the file's length follows the time recorded.
// The frames go to a writer thread through a bounded queue; the main thread never waits for the
// encoder. Completion and failure are raised on the main thread, each once per recording, in a later
// frame than the call that ended it; a failed recording's partial file is deleted.
class VideoRecorder {
 public:
  // Pictures per second written, the frame rate setting's bounds.
  static constexpr int kMinFrameRate = 1;
  static constexpr int kMaxFrameRate = 120;

  // How long the encoder may take no data, or take to finish its file, before it is given up.
  struct Limits {
    double stallSeconds = 10;
    double finishSeconds = 60;
    std::size_t maxQueuedBytes = std::size_t{96} << 20;
  };

  // Records what `camera` delivers; the recorder lives on the main thread of the current context.
  explicit VideoRecorder(std::shared_ptr<ICameraCapture> camera, Limits limits);
  explicit VideoRecorder(std::shared_ptr<ICameraCapture> camera) : VideoRecorder(std::move(camera), Limits{}) {}
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;
  // Abandons a running or finishing recording: its encoder is killed and its file deleted, and no
  // event is raised for it.
  ~VideoRecorder();

  // The folder new recordings go into (made when missing at the start); empty means the current
  // folder.
  const std::filesystem::path& MediaPathPrefix() const { return folder_; }
  void MediaPathPrefix(std::filesystem::path folder) { folder_ = std::move(folder); }
  int FrameRate() const { return frameRate_; }
  // Sets the frame rate of the next recording; throws ArgumentOutOfRangeException outside 1..120.
  void FrameRate(int framesPerSecond);
  RecorderAudioMode AudioMode() const { return audioMode_; }
  // Sets the sound source of the next recording.
  void AudioMode(RecorderAudioMode mode) { audioMode_ = mode; }
  // The source heard in RecorderAudioMode::AudioSource.
  void AudioSource(engine::Ref<engine::AudioSource> source) { audioSource_ = std::move(source); }

  // Starts a recording into a new file of the media folder and returns its full path; the first
  // picture taken is the camera's next. Throws InvalidOperationException while a recording runs,
  // and VideoRecorderException when the camera runs not or has no picture yet, the folder cannot be
  // made or the encoder program cannot be started.
  std::string StartRecording();
  // Ends the running recording: the file is finished in the background and OnRecordingCompleted
  // (or OnRecordingFailed) follows. Nothing when no recording runs.
  void StopRecording();
  // Whether a recording runs (from its start until StopRecording or its failure).
  bool IsRecording() const { return active_ != nullptr; }

  // A finished file: its full path, width and height in pixels.
  engine::Event<const std::string&, int, int>& OnRecordingCompleted() { return completed_; }
  // A recording that failed (the encoder died, the disk filled, the encoder stalled): the path it
  // had and why. The recording is over and its file deleted.
  engine::Event<const std::string&, const std::string&>& OnRecordingFailed() { return failed_; }

  // Frames handed to the writer, and frames dropped because the encoder fell behind, in the
  // current or last recording.
  std::int64_t FramesWritten() const { return framesWritten_; }
  std::int64_t FramesDropped() const;
  // The running encoder's process id (tests and diagnostics), or none.
  std::optional<pid_t> EncoderPid() const;

  // The encoder's arguments for a recording of `width` x `height` pictures at `frameRate` into `path`
  // (after "ffmpeg -nostdin -y").
  static std::vector<std::string> EncoderArguments(int width, int height, int frameRate,
                                                   const std::filesystem::path& path);

 private:
  struct Recording;
  std::filesystem::path NewFilePath() const;
  std::unique_ptr<RecorderAudio> MakeAudio() const;
  void OnImage(const CameraImage& image);
  void HandOn(const CameraImage& image);
  void Ended(const std::shared_ptr<Recording>& recording, bool ok, const std::string& error);

  std::shared_ptr<ICameraCapture> camera_;
  Limits limits_;
  std::filesystem::path folder_;
  int frameRate_ = 30;
  RecorderAudioMode audioMode_ = RecorderAudioMode::None;
  engine::Ref<engine::AudioSource> audioSource_;
  std::shared_ptr<Recording> active_;
  // The recording started last (running, finishing or ended), for its counts.
  std::shared_ptr<Recording> last_;
  // Recordings whose file is being finished; each leaves when its end was raised.
  std::vector<std::shared_ptr<Recording>> finishing_;
  engine::ScopedConnection imageConnection_;
  std::int64_t framesWritten_ = 0;
  std::vector<float> soundScratch_;
  // Cleared by the destructor, so that ends posted to the main thread find no recorder.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Event<const std::string&, int, int> completed_;
  engine::Event<const std::string&, const std::string&> failed_;
};

}  // namespace platform
