#pragma once

#include "app/foundation/binding/BindableSingleton.h"
#include "engine/async/Task.h"

namespace quor {

// The app-wide manager that keeps the screen awake while the app runs, and the one orientation
// routine every screen uses around a scene change. The orientation operations are class-wide and
// need no instance.
class GameManager : public Lumard::Binding::BindableSingleton<GameManager> {
 public:
  // Real seconds that SetScreenOrientationAsync waits for one forced turn before it gives up.
  static constexpr double kTurnTimeLimitSeconds = 5.0;

  // Allows automatic rotation to portrait and to both landscapes as asked (portrait upside down
  // never), forces a turn only when the screen's current shape is not allowed and waits frame by
  // frame until it has turned, then lets the screen rotate freely among the allowed orientations.
  // Completes within the call when the shape is allowed already. The result is true once the screen
  // has an allowed shape; it is false when a forced turn did not happen within
  // kTurnTimeLimitSeconds of real time, which is logged as a warning, and free rotation is turned
  // on all the same. Passing false for both is taken as allowing both (with a warning).
  static engine::Task<bool> SetScreenOrientationAsync(bool portrait, bool landscape);

  // Completes on the first frame in which the screen has the asked shape (portrait: height at least
  // width; landscape: width at least height), at once when it has it already. It has no time limit:
  // a screen that never takes the shape keeps the caller waiting.
  static engine::Task<void> WaitForOrientationAsync(bool portrait);

 protected:
  // Start-up sets the screen's sleep time-out to never sleep; it is never undone.
  void OnStart() override;
};

}  // namespace quor
