#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameSystem.h"
#include "engine/events/Event.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "platform/video/VideoError.h"

namespace engine {
class RuntimeContext;
}

namespace platform {

// Plays one local video file: pictures decoded on a worker thread (libavformat, libavcodec and
// libswscale, file protocol only) and shown as a texture, in a raw image when one is set, with the
// sound through the engine's audio output. Time runs on the context's clock while playing. Every
// event is raised on the main thread, in the main-thread step of a frame after the call that led to
// it: OnReady once an opened file can play (its first picture shown), OnFinished when playback
// reached the end, OnError when a file cannot be opened or decoded. The player registers itself as
// a frame system of the current context and must go before the context does.
class VideoPlayer final : public engine::FrameSystem {
 public:
  // Given the texture the picture went into, or null when no picture could be taken.
  using ExtractCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

  // The longest sound track kept for playback; a longer clip plays without sound (with a warning).
  static constexpr double kMaxSoundSeconds = 600;

  VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;
  // Stops the sound, joins the worker; pending extractions are not answered.
  ~VideoPlayer() override;

  // The local file a path or address names: a plain path, or a file:// address (percent escapes
  // decoded); none for any other address, which is never opened.
  static std::optional<std::filesystem::path> LocalPath(const std::string& pathOrUrl);

  // Opens a file in place of the current one (which stops); OnReady or OnError follows, and
  // playback starts at once when `autoPlay` is set.
  void Open(const std::string& pathOrUrl, bool autoPlay = false);
  // Stops and forgets the current file; pending extractions are answered with null.
  void Close();
  // Plays from the current position (from the start once the end was reached); nothing before ready.
  void Play();
  // Holds the position and the picture.
  void Pause();
  // Pauses and goes back to the start.
  void Stop();
  // Goes to `seconds` (clamped to the clip), playing on from there when it played.
  void Seek(double seconds);

  // Whether a file is open and ready to play.
  bool IsReady() const;
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  double CurrentTime() const;
  double Duration() const { return duration_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Muted() const { return muted_; }
  void Muted(bool muted);
  // The path of the file opened last (as given), empty when none.
  const std::string& MediaPath() const { return mediaPath_; }
  // The texture that shows the current picture; null before the first.
  const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
  // The raw image the pictures are shown in (its texture is set to the player's).
  void TargetImage(engine::Ref<engine::RawImage> image);
  // The error of the last failed open, None otherwise.
  VideoError LastError() const { return lastError_; }

  engine::Event<>& OnReady() { return ready_; }
  engine::Event<>& OnFinished() { return finished_; }
  engine::Event<VideoError, const std::string&>& OnError() { return error_; }

  // Takes the picture at `seconds` of the open file into `texture` (scaled to its size; a new
  // texture of the video's size when null) without disturbing playback, and calls `callback` with
  // it on the main thread, or with null when it failed or took longer than `timeoutMs`. With
  // `accurate`, the picture is the one shown at that time; otherwise any picture within
  // `thresholdMs` of it will do, the nearest key picture first (much quicker). Requests are served
  // one after another, in the order asked.
  void ExtractFrameAsync(std::shared_ptr<engine::Texture> texture, ExtractCallback callback, double seconds,
                         bool accurate, int timeoutMs, int thresholdMs);

  // Phase 5: shows the picture that is due and raises what the worker reported.
  void MainThreadWork() override;

 private:
  struct Shared;
  struct Extraction;
  static void RunWorker(const std::shared_ptr<Shared>& shared);
  void Show(std::vector<std::uint8_t> pixels, int width, int height);
  void StartSound();
  void StopSound();
  void Finish();
  double Now() const;

  engine::RuntimeContext* context_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  std::string mediaPath_;
  bool open_ = false;
  bool autoPlay_ = false;
  bool playing_ = false;
  bool muted_ = false;
  bool showNext_ = false;  // the next picture is shown whatever its time (after an open or a seek)
  double duration_ = 0;
  double frameSeconds_ = 1.0 / 30;
  int width_ = 0;
  int height_ = 0;
  double position_ = 0;     // while paused, and where the current play began
  double anchorClock_ = 0;  // the clock's time when the current play began
  double lastShown_ = -1;
  VideoError lastError_ = VideoError::None;
  std::shared_ptr<engine::AudioSamples> sound_;
  std::uint64_t voice_ = 0;
  std::shared_ptr<engine::Texture> texture_;
  engine::Ref<engine::RawImage> image_;
  // Dropped by the destructor: a handler or callback that destroyed the player is noticed after it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Event<> ready_;
  engine::Event<> finished_;
  engine::Event<VideoError, const std::string&> error_;
};

}  // namespace platform
