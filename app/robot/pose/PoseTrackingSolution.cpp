/*
 * Runs the loop that carries camera pictures into the pose graph and brings landmark lists back to
 * the main thread. Play starts the Run routine, which brings up the image source and the graph,
 * then hands over pictures until Stop; a failed start leaves its error and the Failed state
 * behind. In the asynchronous mode results return through listeners that post to the main thread,
 * where the Publish methods store them and raise events. In the synchronous mode the loop itself
 * waits for each result and draws it.
 */
#include "app/robot/pose/PoseTrackingSolution.h"

#include "app/robot/camera/ImageSourceProvider.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace quor {

namespace {

// Rethrowing is the way to get at the text of an exception_ptr; the last handler covers thrown
// values that do not derive from std::exception.
std::string Message(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

void PoseTrackingSolution::OnCreate() { graph_ = GetComponent<PoseTrackingGraph>(); }

// For callers that cannot go on without the graph. Run and Stop test graph_ themselves, so a
// missing graph becomes a failed start there and no obstacle to stopping.
PoseTrackingGraph& PoseTrackingSolution::Graph() const {
  if (auto* graph = graph_.Get()) return *graph;
  throw engine::InvalidOperationException("PoseTrackingSolution needs a PoseTrackingGraph on its object.");
}

ModelComplexity PoseTrackingSolution::modelComplexity() const { return Graph().fields.modelComplexity; }
void PoseTrackingSolution::modelComplexity(ModelComplexity value) { Graph().fields.modelComplexity = value; }
float PoseTrackingSolution::minDetectionConfidence() const { return Graph().minDetectionConfidence(); }
void PoseTrackingSolution::minDetectionConfidence(float value) { Graph().minDetectionConfidence(value); }
float PoseTrackingSolution::minTrackingConfidence() const { return Graph().minTrackingConfidence(); }
void PoseTrackingSolution::minTrackingConfidence(float value) { Graph().minTrackingConfidence(value); }

void PoseTrackingSolution::OnStart() {
  engine::SceneObject* object = engine::CurrentWorld().FindObject("Bootstrap");
  Bootstrap* bootstrap = object ? object->GetComponent<Bootstrap>() : nullptr;
  if (!bootstrap) {
    engine::Log::Info("Initializing the pose framework's Bootstrap");
    engine::SceneObject& made =
        fields.bootstrapTemplate ? engine::Instantiate(fields.bootstrapTemplate) : engine::CreateObject("Bootstrap");
    // An object made from the template may bear another name, and the lookup above finds an
    // existing Bootstrap by this one.
    made.Name("Bootstrap");
    engine::MarkPersistent(made);
    bootstrap = made.GetComponent<Bootstrap>();
    if (!bootstrap) bootstrap = &made.AddComponent<Bootstrap>();
  }
  bootstrap->SetupCamrigSource();
  bootstrap_ = bootstrap;
  StartRoutine(WaitForBootstrap());
}

engine::Routine PoseTrackingSolution::WaitForBootstrap() {
  while (bootstrap_ && !bootstrap_->isFinished()) co_await engine::NextFrame();
}

void PoseTrackingSolution::OnDestroy() {
  if (loopStarted_) Stop();
}

void PoseTrackingSolution::Play() {
  if (loopStarted_) Stop();
  isPaused_ = false;
  startError_ = nullptr;
  // State and error are reset before the routine is started, so that nothing Run sets is
  // overwritten here.
  state_ = State::Starting;
  loopStarted_ = true;
  loop_ = StartRoutine(Run());
}

// The loop ends first, so no picture is handed over while the source and the graph shut down.
// loopStarted_ stays set when Run gives up early, which is why a later Play or OnDestroy still
// comes through here and releases the source.
void PoseTrackingSolution::Stop() {
  isPaused_ = true;
  StopRoutine(loop_);
  loopStarted_ = false;
  if (source_) source_->Stop();
  source_.reset();
  if (auto* graph = graph_.Get()) graph->Stop();
  // A failure outlasts the stop, so the state still tells it apart from an ordinary end; Play
  // clears it.
  if (state_ != State::Failed) state_ = State::Idle;
}

void PoseTrackingSolution::Pause() {
  isPaused_ = true;
  if (source_) source_->Pause();
}

// Clearing the flag lets the loop go on at its next check, while the source resumes in a routine
// of its own.
void PoseTrackingSolution::Resume() {
  isPaused_ = false;
  if (source_) StartRoutine(source_->Resume());
}

void PoseTrackingSolution::Fail(std::exception_ptr error) {
  startError_ = error;
  state_ = State::Failed;
}

engine::Routine PoseTrackingSolution::Run() {
  PoseTrackingGraph* graph = graph_.Get();
  if (!graph) {
    engine::Log::Error("PoseTrackingSolution on \"{}\" has no PoseTrackingGraph beside it.", Name());
    Fail(std::make_exception_ptr(engine::InvalidOperationException("No PoseTrackingGraph beside the solution")));
    co_return;
  }
  // Preparation is requested before the source plays, but its outcome is looked at only after the
  // source is up. When both fail, the source's error is therefore the one reported.
  engine::Task<void> initialization = graph->Initialize(fields.runningMode);
  source_ = ImageSourceProvider::ImageSource();
  std::exception_ptr error;
  if (source_) {
    try {
      co_await source_->Play();
    } catch (...) {
      error = std::current_exception();
    }
  }
  if (error) {
    engine::Log::Error("The image source did not start: {}", Message(error));
    Fail(error);
    co_return;
  }
  // Also catches a missing source, which skipped the Play step above without setting an error.
  if (!source_ || !source_->isPrepared()) {
    engine::Log::Error("Failed to start ImageSource, exiting...");
    Fail(std::make_exception_ptr(engine::InvalidOperationException("Failed to start ImageSource, exiting...")));
    co_return;
  }
  pool_->ResizeTexture(source_->textureWidth(), source_->textureHeight(), engine::TextureFormat::RGBA32);
  try {
    co_await initialization;
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) {
    try {
      // The listeners must be registered before StartRun, which passes them on to the tracker.
      OnStartRun();
      graph->StartRun(*source_, fields.runningMode);
    } catch (...) {
      error = std::current_exception();
    }
  }
  if (error) {
    engine::Log::Error("{}", Message(error));
    Fail(error);
    co_return;
  }
  state_ = State::Running;

  // The first pass runs in the frame the run started, before that frame's end; at most one picture
  // per app frame enters the graph, so the pass at that frame's end waits for the next one.
  std::int64_t handedOverIn = -1;
  while (true) {
    while (isPaused_) co_await engine::NextFrame();
    // After a hand-over in frame 100, the wait at the bottom resumes at the end of frame 100 with
    // the count still 100, so the loop waits again and the next picture goes in during frame 101.
    if (engine::Time::FrameCount() == handedOverIn) {
      co_await engine::WaitForEndOfFrame();
      continue;
    }
    std::shared_ptr<engine::Texture> texture = source_->GetCurrentTexture();
    // The source may change its picture size during a run, so the pool is matched to the texture
    // before a frame is taken from it.
    if (texture && !texture->IsDestroyed() &&
        (texture->Width() != pool_->Width() || texture->Height() != pool_->Height()))
      pool_->ResizeTexture(texture->Width(), texture->Height(), engine::TextureFormat::RGBA32);
    std::shared_ptr<platform::TextureFrame> frame = pool_->TryGetTextureFrame();
    if (!frame) {
      // Every frame is inside the graph: this picture is skipped.
      co_await engine::WaitForEndOfFrame();
      continue;
    }
    if (texture && !texture->IsDestroyed()) {
      frame->ReadTextureOnCPU(*texture);
      // Ownership passes on with the move; frame must not be used afterwards.
      graph->AddTextureFrameToInputStream(std::move(frame));
      handedOverIn = engine::Time::FrameCount();
    } else {
      // No picture to read, so the frame goes straight back; otherwise each such pass would take
      // one more out of the pool.
      frame->Release();
    }
    co_await engine::WaitForEndOfFrame();
    // In this mode the next picture waits until the result has arrived, which keeps pictures and
    // results in step.
    if (fields.runningMode == RunningMode::Sync) co_await WaitForNextValue();
  }
}

engine::Routine PoseTrackingSolution::WaitForNextValue() {
  engine::Task<PoseTrackingResult> next = Graph().WaitNextAsync();
  while (!next.IsCompleted()) co_await engine::NextFrame();
  // Stop cancels a pending wait and a refused one carries an exception; neither has a result to
  // draw.
  if (!next.IsCompletedSuccessfully()) co_return;
  if (auto* overlay = fields.poseLandmarksAnnotationController.Get()) overlay->DrawNow(next.Result().poseLandmarks);
}

void PoseTrackingSolution::OnStartRun() {
  PoseTrackingGraph& graph = Graph();
  if (fields.runningMode == RunningMode::Async) {
    // The listeners run on the graph's thread. They only copy what they were given into work for
    // the main thread's queue: the overlay's draw-later hand-off in the next work phase, and the
    // publication at the end of the frame, so that every published value is written on the main
    // thread and read there without a lock.
    const auto dispatcher = engine::MainThreadDispatcher::Current();
    const engine::Ref<PoseTrackingSolution> self(this);
    const engine::Ref<PoseLandmarkListAnnotationController2D> overlay = fields.poseLandmarksAnnotationController;
    // Worked out here on the main thread, so the listener tests a plain bool on the graph's thread
    // and the reference is resolved only in posted work.
    const bool hasOverlay = static_cast<bool>(overlay);
    graph.OnPoseLandmarksOutput([dispatcher, self, overlay, hasOverlay](
                                    std::shared_ptr<const platform::NormalizedLandmarkList> list, std::int64_t) {
      if (hasOverlay)
        dispatcher.Post([overlay, list] {
          if (auto* controller = overlay.Get()) controller->DrawLater(list);
        });
      dispatcher.PostToEndOfFrame([self, list] {
        if (auto* solution = self.Get()) solution->PublishTracking(list);
      });
    });
    graph.OnPoseWorldLandmarksOutput(
        [dispatcher, self](std::shared_ptr<const platform::LandmarkList> list, std::int64_t) {
          dispatcher.PostToEndOfFrame([self, list] {
            if (auto* solution = self.Get()) solution->PublishTracking3D(list);
          });
        });
  }
  if (auto* overlay = fields.poseLandmarksAnnotationController.Get(); overlay && source_) {
    // The two settings cancel out: a front-facing source that is already flipped is not mirrored
    // again, while an unflipped front-facing one is. For the angle, 90 becomes 270, and the modulo
    // keeps 0 from becoming 360.
    overlay->isMirrored(source_->isHorizontallyFlipped() != source_->isFrontFacing());
    overlay->rotationAngle((360 - source_->rotation()) % 360);
  }
}

void PoseTrackingSolution::PublishTracking(std::shared_ptr<const platform::NormalizedLandmarkList> list) {
  if (!list) return;  // no person in that picture: the previous list stays
  // Stored before the event is raised, so handlers already read the new list.
  currentTracking_ = std::move(list);
  OnTrackingUpdated.Raise();
}

// Published apart from the 2D list, so a handler of one event may still see the other list from an
// earlier picture. A null list leaves the previous 3D set in place and raises nothing.
void PoseTrackingSolution::PublishTracking3D(std::shared_ptr<const platform::LandmarkList> list) {
  if (!list) return;
  currentTracking3D_ = std::move(list);
  OnTracking3DUpdated.Raise();
}

}  // namespace quor
