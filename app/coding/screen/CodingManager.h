#pragma once

#include <string_view>

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/async/Task.h"

namespace quor {

// The coding screen's manager: publishes that the screen is on, stops a robot action on request,
// and takes the user home. Leaving the screen stops everything that drives the robot first (the
// block program and any action) and rests the robot, so nothing keeps moving once the scene is gone.
class CodingManager : public Lumard::Binding::BindableComponentBase {
 public:
  // Whether the coding screen is on ("IsCodingON").
  bool IsCodingON() const { return isCodingOn_; }
  void IsCodingON(bool value) { SetProperty(isCodingOn_, value, "IsCodingON"); }

  // Stops a playing action and rests the robot with the LED off; nothing when none plays.
  void StopAction();
  // Stops the program and any action, rests the robot, then loads the home scene with its
  // activation held, waits 0.5 s, turns the screen to landscape and activates it.
  void GoHome();
  // Stops the block program and any action, then rests the robot with the LED off; `caller` names
  // the operation in the error logged when no robot control exists.
  static void StopRobot(std::string_view caller);
  // The steps of GoHome as an awaitable task (a second call while one runs does nothing).
  engine::Task<void> GoHomeAsync();

  ENGINE_DESCRIBED(CodingManager)

 protected:
  void OnStart() override { IsCodingON(true); }

 private:
  bool isCodingOn_ = false;
  bool leaving_ = false;
};

}  // namespace quor
