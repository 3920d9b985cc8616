/*
 * Wraps a video player so that playback stays inside a selection and still frames can be taken
 * from the same player. The selection is kept as fractions, from which SetSelection derives
 * seconds; PrepareCompleted repeats that once a clip's duration is known. Player events arrive
 * through the connections made in OnCreate, and OnUpdate watches the selection's end. Thumbnail
 * mode and normal playback exclude each other: Play and SetTime leave the mode first, and until a
 * clip is prepared a mode change waits.
 */
#include "app/robot/videocut/VideoCutterController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"

namespace quor {

namespace {

// The player's limits for one frame extraction, in milliseconds.
constexpr int kExtractionTimeoutMs = 1000;
constexpr int kExtractionThresholdMs = 100;

// Completes a queued extraction's place in the queue however its coroutine ends (also when its
// frame is destroyed with a dead owner), so that the requests behind it go on.
class QueueTurn {
 public:
  QueueTurn(engine::TaskCompletionSource<void> done, int& pending) : done_(std::move(done)), pending_(pending) {
    ++pending_;
  }
  // A copy would lower the count twice and release the next request too early.
  QueueTurn(const QueueTurn&) = delete;
  QueueTurn& operator=(const QueueTurn&) = delete;
  ~QueueTurn() {
    --pending_;
    done_.TrySetResult();
  }

 private:
  engine::TaskCompletionSource<void> done_;
  int& pending_;
};

}  // namespace

// Looked up anew on each call and possibly null, so callers check it, and fetch it again after a
// wait rather than keep the pointer.
platform::VideoPlayer* VideoCutterController::AVPlayer() const {
  VideoPlayerComponent* host = host_.Get();
  return host ? host->Player() : nullptr;
}

void VideoCutterController::OnCreate() {
  host_ = GetSceneObject().GetComponent<VideoPlayerComponent>();
  if (platform::VideoPlayer* video = AVPlayer()) {
    readyConnection_ = video->OnReady().Connect([this] { PrepareCompleted(); });
    finishedConnection_ = video->OnFinished().Connect([this] { EndReached(); });
    errorConnection_ = video->OnError().Connect(
        [this](platform::VideoError code, const std::string& message) { PlayerFailed(code, message); });
  } else {
    engine::Log::Error("VideoCutterController: no video player on " + GetSceneObject().Name());
  }
  // These equal the initial fractions, so no bound counts as moved; the call only fills in the
  // bounds in seconds, and does not seek as no clip is prepared yet.
  SetSelection(0, 1);
}

void VideoCutterController::OnDestroy() {
  // The handlers capture this, so they are disconnected before the component goes away.
  readyConnection_ = {};
  finishedConnection_ = {};
  errorConnection_ = {};
}

void VideoCutterController::LoadClip(const std::string& clipUrl, bool autoPlay) {
  // PrepareCompleted reads this flag, so it is set before the player is asked to open anything.
  AutoPlay = autoPlay;
  engine::Log::Info("LoadClip " + clipUrl);
  std::string failure;
  try {
    platform::VideoPlayer* video = AVPlayer();
    if (!video) throw engine::InvalidOperationException("There is no video player to open the clip with.");
    // An address is opened as given (the player refuses all but local files); a path is made
    // absolute so that it names the same file whatever the working folder becomes.
    const bool isAddress = clipUrl.find("://") != std::string::npos;
    video->Open(isAddress ? clipUrl : std::filesystem::absolute(clipUrl).string(), false);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The event is raised outside the try block, so that an exception thrown by a listener is not
  // taken for a failure to load.
  if (failure.empty()) return;
  engine::Log::Error("LoadClip(" + clipUrl + "): " + failure);
  VideoError.Raise(*this, failure);
}

engine::Task<void> VideoCutterController::Play() {
  // Awaited tasks are named: GCC 12 destroys a temporary co_await operand twice.
  if (thumbnailModeActive_) {
    engine::Task<void> left = SetThumbnailMode(false);
    co_await left;
  }
  platform::VideoPlayer* video = AVPlayer();
  if (!video) co_return;
  video->Play();
  // Only a position before the selection is corrected here; one past its end is caught by OnUpdate
  // on a following frame.
  if (CurrentTime() < selectionStart_) {
    engine::Task<void> sought = SetTime(selectionStart_);
    co_await sought;
  }
}

void VideoCutterController::Pause() {
  if (platform::VideoPlayer* video = AVPlayer()) video->Pause();
}

// Without this flag OnUpdate no longer enforces the selection's end, SetSelection stops seeking,
// and a change of thumbnail mode waits for the next ready clip.
void VideoCutterController::CloseVideo() { prepared_ = false; }

void VideoCutterController::SetSelection(float startNormalizedValue, float endNormalizedValue) {
  // The comparison is with the last accepted value, so small steps add up. With a tolerance of
  // 0.01 and a start of 0.2, 0.205 is ignored and 0.215 is taken.
  const bool startMoved = std::fabs(startNormalizedValue - startNormalized_) > fields.toleranceDelta;
  const bool endMoved = std::fabs(endNormalizedValue - endNormalized_) > fields.toleranceDelta;
  if (startMoved) startNormalized_ = startNormalizedValue;
  if (endMoved) endNormalized_ = endNormalizedValue;
  // The seconds are recomputed even when neither bound moved, because the duration changes with
  // the clip while the fractions stay.
  const double duration = Duration();
  selectionStart_ = duration * startNormalized_;
  selectionEnd_ = duration * endNormalized_;
  if (!prepared_) return;
  if (endMoved) {
    EnsureTime(selectionEnd_);
  } else if (startMoved) {
    EnsureTime(selectionStart_);
  }
}

engine::Task<void> VideoCutterController::SetTime(double seconds) {
  if (thumbnailModeActive_) {
    // Leaving the mode seeks to the selection start, so it has to finish before the seek asked for
    // here, or it would override it.
    engine::Task<void> left = SetThumbnailMode(false);
    co_await left;
  }
  if (AVPlayer()) EnsureTime(seconds);
}

engine::Task<void> VideoCutterController::SetClippedTime(double seconds) {
  // With a selection starting at 5 s, 2 s into the span is 7 s of the clip.
  engine::Task<void> sought = SetTime(seconds + selectionStart_);
  co_await sought;
}

void VideoCutterController::EnsureTime(double seconds) {
  // Makes IsAvailable false for the length of the Seek call, so that code run from within it does
  // not take the position as settled.
  seeking_ = true;
  if (platform::VideoPlayer* video = AVPlayer()) video->Seek(seconds);
  seeking_ = false;
}

engine::Task<void> VideoCutterController::SetThumbnailMode(bool active) {
  // A request for the current mode returns at once, even with no clip prepared.
  if (thumbnailModeActive_ == active) co_return;
  while (!prepared_) {
    engine::Task<void> poll = engine::Task<>::Delay(100);
    co_await poll;
  }
  thumbnailModeActive_ = active;
  platform::VideoPlayer* video = AVPlayer();
  if (active) {
    if (video) video->Muted(true);
    ShowRenderer(false);
  } else {
    // Playback is stopped and moved to the selection start before sound and picture return, so the
    // extraction's last position is neither heard nor shown.
    if (video) video->Stop();
    EnsureTime(selectionStart_);
    if (video) video->Muted(false);
    ShowRenderer(true);
  }
}

engine::Task<std::shared_ptr<engine::Texture>> VideoCutterController::GetThumbnail(float normalizedTime,
                                                                                   int targetWidth, bool accurate,
                                                                                   bool setThumbnailMode) {
  (void)targetWidth;  // frames are taken at the video's own size
  if (setThumbnailMode && !thumbnailModeActive_) {
    engine::Task<void> entered = SetThumbnailMode(true);
    co_await entered;
  } else if (platform::VideoPlayer* video = AVPlayer()) {
    // A player already paused at the start is left alone: stopping it again would only make it
    // decode the first picture once more, beside the extraction.
    if (video->IsPlaying() || video->CurrentTime() != 0) video->Stop();
  }
  // Each request takes its turn behind the ones asked for before it, so that it gets the frame at
  // its own time while the player still serves one extraction at a time.
  engine::TaskCompletionSource<void> turnDone;
  // The queue is a chain of tasks: each request leaves its own as the new tail and waits for the
  // one it replaced. With A, B and C, B waits for A and C for B. Swapping before waiting is what
  // keeps the order.
  engine::Task<void> before = std::exchange(lastExtraction_, turnDone.Task());
  // From here each way out, including the exceptions below, ends the turn through the destructor.
  QueueTurn turn(turnDone, pendingExtractions_);
  if (before.Valid() && !before.IsCompleted()) co_await before;

  // Fetched only now, as the player may have gone or changed during the waits above.
  platform::VideoPlayer* video = AVPlayer();
  if (!video || video->Width() <= 0 || video->Height() <= 0)
    throw engine::InvalidOperationException("There is no loaded video to take a frame from.");
  // In a 10 s clip 0.25 gives 2.5 s, and a fraction slightly above 1 gives 10 s.
  const double seconds = Duration() * std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0);
  // Turns the player's callback into a task that can be awaited; the lambda's copy completes the
  // same task.
  engine::TaskCompletionSource<std::shared_ptr<engine::Texture>> frame;
  video->ExtractFrameAsync(
      engine::Texture::Filled(video->Width(), video->Height(), engine::Color::Clear()),
      [frame](std::shared_ptr<engine::Texture> texture) mutable { frame.TrySetResult(std::move(texture)); }, seconds,
      accurate, kExtractionTimeoutMs, kExtractionThresholdMs);
  engine::Task<std::shared_ptr<engine::Texture>> extracted = frame.Task();
  std::shared_ptr<engine::Texture> texture = co_await extracted;
  if (!texture) throw engine::InvalidOperationException(fmt::format("No frame could be taken at {} s.", seconds));
  co_return texture;
}

engine::Task<std::shared_ptr<engine::Texture>> VideoCutterController::SaveThumbnail(float normalizedTime,
                                                                                    int targetWidth) {
  std::string failure;
  try {
    engine::Task<std::shared_ptr<engine::Texture>> thumbnail = GetThumbnail(normalizedTime, targetWidth, false, true);
    co_return co_await thumbnail;
  } catch (const engine::OperationCanceledException&) {
    throw;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  engine::Log::Error("Thumbnail generation error: " + failure);
  co_return nullptr;
}

bool VideoCutterController::IsPlaying() const {
  platform::VideoPlayer* video = AVPlayer();
  return video && video->IsPlaying();
}

double VideoCutterController::Duration() const {
  platform::VideoPlayer* video = AVPlayer();
  return video ? video->Duration() : 0.0;
}

double VideoCutterController::CurrentTime() const {
  platform::VideoPlayer* video = AVPlayer();
  return video ? video->CurrentTime() : 0.0;
}

// Uses the duration at the time of the call, whereas SelectionStart returns what the last
// SetSelection stored.
float VideoCutterController::startTime() const { return static_cast<float>(Duration()) * startNormalized_; }

float VideoCutterController::endTime() const { return static_cast<float>(Duration()) * endNormalized_; }

std::optional<std::string> VideoCutterController::MediaPath() const {
  platform::VideoPlayer* video = AVPlayer();
  // An empty path is reported as none, so callers have a single case for "nothing opened".
  if (!video || video->MediaPath().empty()) return std::nullopt;
  return video->MediaPath();
}

void VideoCutterController::OnUpdate() {
  // Playback ends at the selection's end, not the clip's: back to the selection start.
  if (!prepared_ || thumbnailModeActive_) return;
  platform::VideoPlayer* video = AVPlayer();
  // Checked once a frame, so playback can run slightly past the end before it is stopped.
  if (video && video->IsPlaying() && CurrentTime() > selectionEnd_) {
    video->Stop();
    // The clip's own end was not reached, so the return to the start is made here directly.
    EndReached();
  }
}

void VideoCutterController::PrepareCompleted() {
  // The order matters: the stored fractions are applied to the new duration before the seek and
  // before listeners read the bounds. A selection of 0.25 to 0.75 carried over to an 8 s clip
  // becomes 2 s to 6 s. SetSelection sees no moved bound, hence the separate seek.
  prepared_ = true;
  SetSelection(startNormalized_, endNormalized_);
  EnsureTime(selectionStart_);
  VideoReady.Raise(*this, Duration());
  if (AutoPlay) engine::Forget(Play());
}

void VideoCutterController::EndReached() {
  engine::Log::Info("Video end reached");
  // Only the position changes; playback is not started again.
  EnsureTime(selectionStart_);
}

void VideoCutterController::PlayerFailed(platform::VideoError code, const std::string& message) {
  engine::Log::Error(fmt::format("Video player error {}: {}", platform::VideoErrorName(code), message));
  // Listeners get the name of the error code; the player's detailed message goes to the log only.
  VideoError.Raise(*this, platform::VideoErrorName(code));
}

void VideoCutterController::ShowRenderer(bool shown) {
  if (engine::SceneObject* renderer = fields.AVPlayerRenderer.Get()) renderer->SetActive(shown);
}

}  // namespace quor
