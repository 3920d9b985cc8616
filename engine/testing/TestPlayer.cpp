/*
 * Drives a runtime context without real time passing: the constructor hands the context a manual
 * clock, Boot loads the first scene, and the stepping methods all go through Step, which moves the
 * clock and then runs a frame. RunUntil alone also watches the wall clock.
 */
#include "engine/testing/TestPlayer.h"

#include <chrono>
#include <thread>

#include "engine/scene/SceneManager.h"
#include "engine/values/PropertyTable.h"

namespace engine {

TestPlayer::TestPlayer(double frameSeconds) : frameSeconds_(frameSeconds) {
  // Tests run with the debug-build guards on, whatever the build type.
  PropertyNameChecks::Enable(true);
  // The context takes ownership of the clock, so the raw pointer is taken before the move and
  // stays usable only while context_ lives.
  auto clock = std::make_unique<ManualClock>();
  clock_ = clock.get();
  context_ = std::make_unique<RuntimeContext>(std::move(clock));
  context_->Logger().EchoToStderr(false);
}

TestPlayer::~TestPlayer() = default;

void TestPlayer::Boot(SceneList list, int first) {
  context_->Scenes().SetSceneList(std::move(list));
  context_->Scenes().LoadNow(first);
}

void TestPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(frameSeconds_);
    context_->RunFrame();
  }
}

void TestPlayer::StepSeconds(double seconds) {
  // The small allowance keeps rounding in the summed frame times from costing an extra frame, as
  // when 60 steps of 1/60 end just below 1.
  double until = clock_->Now() + seconds - 1e-9;
  do {
    Step();
  } while (clock_->Now() < until);
}

bool TestPlayer::RunUntil(const std::function<bool()>& pred, double wallSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool TestPlayer::StepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  // The last step may have made pred hold, so it is asked once more.
  return pred();
}

}  // namespace engine
