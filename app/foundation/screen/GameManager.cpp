#include "app/foundation/screen/GameManager.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"

namespace quor {

namespace {

using engine::Screen;
using engine::ScreenOrientation;

// A square screen has neither shape.
bool HasLandscapeShape() { return Screen::Width() > Screen::Height(); }
bool HasPortraitShape() { return Screen::Height() > Screen::Width(); }
// The shape a wait asks for, where a square screen counts as either.
bool HasShape(bool portrait) {
  return portrait ? Screen::Height() >= Screen::Width() : Screen::Width() >= Screen::Height();
}

// Waits like WaitForOrientationAsync, but no longer than the turn time limit; true when the shape came.
engine::Task<bool> WaitForShapeBounded(bool portrait) {
  const double deadline = engine::Time::RealtimeSinceStartup() + GameManager::kTurnTimeLimitSeconds;
  co_await engine::WaitUntil(
      [portrait, deadline] { return HasShape(portrait) || engine::Time::RealtimeSinceStartup() >= deadline; });
  if (HasShape(portrait)) co_return true;
  engine::Log::Warning("The screen did not turn to {} within {} s; free rotation is turned on as it stands.",
                       portrait ? "portrait" : "landscape", GameManager::kTurnTimeLimitSeconds);
  co_return false;
}

// Requests one fixed orientation and waits for its shape.
engine::Task<bool> Force(bool portrait) {
  Screen::Orientation(portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
  co_return co_await WaitForShapeBounded(portrait);
}

}  // namespace

void GameManager::OnStart() { Screen::SleepTimeout(engine::SleepTimeout::NeverSleep); }

engine::Task<bool> GameManager::SetScreenOrientationAsync(bool portrait, bool landscape) {
  if (!portrait && !landscape) {
    engine::Log::Warning(
        "A screen orientation was asked with neither portrait nor landscape allowed; both are allowed.");
    portrait = landscape = true;
  }
  Screen::AutorotateToPortrait(portrait);
  Screen::AutorotateToPortraitUpsideDown(false);
  Screen::AutorotateToLandscapeLeft(landscape);
  Screen::AutorotateToLandscapeRight(landscape);

  bool reached = true;
  if (HasLandscapeShape() && !landscape) reached = co_await Force(true);
  if (reached && HasPortraitShape() && !portrait) reached = co_await Force(false);
  // Once more, in case the screen turned on its own while a wait went on.
  if (reached) {
    if (HasLandscapeShape() && !landscape)
      reached = co_await Force(true);
    else if (HasPortraitShape() && !portrait)
      reached = co_await Force(false);
  }
  Screen::Orientation(ScreenOrientation::AutoRotation);
  co_return reached;
}

engine::Task<void> GameManager::WaitForOrientationAsync(bool portrait) {
  co_await engine::WaitUntil([portrait] { return HasShape(portrait); });
}

}  // namespace quor
