#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/events/Event.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "platform/video/VideoPlayer.h"

namespace quor {

// The trimming player: plays one clip on the video player of its own object, keeps a selection
// (start and end as fractions of the clip) and plays only inside it, and takes still frames for the
// time reel. Times are seconds of the clip; the selection's bounds move only when they change by
// more than the tolerance. Frame extraction runs in thumbnail mode (sound muted, picture hidden),
// one frame at a time, each request getting the frame at its own time in the order asked.
class VideoCutterController : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> AVPlayerRenderer;  // optional: shows the video, hidden in thumbnail mode
    float toleranceDelta = 0.01f;                       // NOLINT(readability-identifier-naming)
  };
  Fields fields;
  ENGINE_COPY_FIELDS(VideoCutterController, fields)

  // Raised when a loaded clip is ready, with the clip's full duration in seconds.
  engine::Event<VideoCutterController&, double> VideoReady;
  // Raised when loading or playing failed, with the error text.
  engine::Event<VideoCutterController&, const std::string&> VideoError;

  // Start playing as soon as the clip being loaded is ready (set by each load).
  bool AutoPlay = false;

  // The video player of this object, or null when it has none.
  platform::VideoPlayer* AVPlayer() const;

  // Opens the clip (a path, made absolute, or a file address) without playing; readiness or the
  // error comes through VideoReady or VideoError. The previous readiness stays until then.
  void LoadClip(const std::string& clipUrl, bool autoPlay);
  // Leaves thumbnail mode when in it, plays, and goes to the selection start when before it.
  engine::Task<void> Play();
  // Pauses the player.
  void Pause();
  // Counts the clip as not loaded; the player itself is left as it is.
  void CloseVideo();
  // Moves each bound that changed by more than the tolerance and seeks to the end that moved (the
  // end when both did), when a clip is prepared.
  void SetSelection(float startNormalizedValue, float endNormalizedValue);
  // Leaves thumbnail mode when in it, then seeks to `seconds` of the clip.
  engine::Task<void> SetTime(double seconds);
  // SetTime at `seconds` after the selection start.
  engine::Task<void> SetClippedTime(double seconds);
  // Seeks the player to `seconds` of the clip at once.
  void EnsureTime(double seconds);
  // Enters or leaves thumbnail mode once a clip is prepared (waiting for that without a limit).
  engine::Task<void> SetThumbnailMode(bool active);
  // The frame at a fraction of the clip, clamped to [0, 1], at the video's own size (the width
  // asked for is not applied); queued behind the extractions asked for before it. Throws
  // InvalidOperationException when the player gave no frame.
  engine::Task<std::shared_ptr<engine::Texture>> GetThumbnail(float normalizedTime, int targetWidth, bool accurate,
                                                              bool setThumbnailMode);
  // GetThumbnail in thumbnail mode with a quick seek; a failure is logged and gives null.
  engine::Task<std::shared_ptr<engine::Texture>> SaveThumbnail(float normalizedTime, int targetWidth);

  // A clip is loaded and ready.
  bool IsLoaded() const { return prepared_; }
  // Prepared, not seeking and not in thumbnail mode.
  bool IsAvailable() const { return prepared_ && !seeking_ && !thumbnailModeActive_; }
  bool ThumbnailModeActive() const { return thumbnailModeActive_; }
  bool IsPlaying() const;
  // The clip's full duration in seconds (0 without a clip).
  double Duration() const;
  // The player's position in seconds (0 without a player).
  double CurrentTime() const;
  double SelectionStart() const { return selectionStart_; }
  double SelectionEnd() const { return selectionEnd_; }
  double ClippedDuration() const { return selectionEnd_ - selectionStart_; }
  double ClippedCurrentTime() const { return CurrentTime() - selectionStart_; }
  float startNormalized() const { return startNormalized_; }  // NOLINT(readability-identifier-naming)
  float endNormalized() const { return endNormalized_; }      // NOLINT(readability-identifier-naming)
  // The selection's bounds in seconds of the clip.
  float startTime() const;  // NOLINT(readability-identifier-naming)
  float endTime() const;    // NOLINT(readability-identifier-naming)
  // The path of the opened media, or none.
  std::optional<std::string> MediaPath() const;
  // Whether a frame extraction is in progress.
  bool FrameExtractionPending() const { return pendingExtractions_ > 0; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void PrepareCompleted();
  void EndReached();
  void PlayerFailed(platform::VideoError code, const std::string& message);
  void ShowRenderer(bool shown);

  engine::Ref<VideoPlayerComponent> host_;
  bool prepared_ = false;
  bool seeking_ = false;
  bool thumbnailModeActive_ = false;
  float startNormalized_ = 0;
  float endNormalized_ = 1;
  double selectionStart_ = 0;
  double selectionEnd_ = 0;
  // The end of the queue of frame extractions: each request waits for this one to finish first.
  engine::Task<void> lastExtraction_;
  int pendingExtractions_ = 0;
  // The player's events, subscribed while this component lives.
  engine::ScopedConnection readyConnection_;
  engine::ScopedConnection finishedConnection_;
  engine::ScopedConnection errorConnection_;
};

}  // namespace quor
