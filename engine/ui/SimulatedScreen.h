#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/ui/ScreenDriver.h"

namespace engine {

class RuntimeContext;

// A screen without hardware, for tests and the desktop. It models a phone: a device held in some
// orientation, a request, and the allowed automatic rotations. A turn takes effect at the start of
// a later frame (TurnDelayFrames after the request, default 1), and turning between the portrait and
// the landscape families swaps width and height. It registers itself as a frame system of the
// context that is current when it is made.
class SimulatedScreen : public ScreenDriver, public FrameSystem {
 public:
  // A screen of width x height pixels; its orientation is LandscapeLeft when wider than high, else
  // Portrait, and the device is held that way.
  SimulatedScreen(int width, int height, float dpi);
  ~SimulatedScreen() override;
  SimulatedScreen(const SimulatedScreen&) = delete;
  SimulatedScreen& operator=(const SimulatedScreen&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  float Dpi() const override { return dpi_; }
  ScreenOrientation CurrentOrientation() const override { return current_; }
  ScreenOrientation RequestedOrientation() const override { return requested_; }
  void RequestOrientation(ScreenOrientation orientation) override;
  bool AutorotateAllowed(ScreenOrientation orientation) const override;
  void AllowAutorotate(ScreenOrientation orientation, bool allowed) override;
  int SleepTimeoutSeconds() const override { return sleepTimeout_; }
  void SleepTimeoutSeconds(int seconds) override { sleepTimeout_ = seconds; }

  // The user turns the device; under AutoRotation the screen follows when that orientation is allowed.
  void RotateDevice(ScreenOrientation orientation);
  ScreenOrientation DeviceOrientation() const { return device_; }
  // Frames between a request (or device turn) and the turn of the screen; 0 turns within the call.
  void TurnDelayFrames(int frames) { turnDelay_ = frames < 0 ? 0 : frames; }
  // A new size for the current orientation (a resized desktop window).
  void Resize(int width, int height);
  void SetDpi(float dpi) { dpi_ = dpi; }
  // How many times the screen has turned.
  int TurnCount() const { return turns_; }

  void SampleInput() override;

 private:
  // The orientation the screen should show for the current request and device.
  ScreenOrientation Target() const;
  void Schedule();
  void Turn(ScreenOrientation to);

  RuntimeContext* context_;
  int width_, height_;
  float dpi_;
  ScreenOrientation current_;
  ScreenOrientation device_;
  ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
  bool allowed_[4] = {true, true, true, true};
  int sleepTimeout_ = SleepTimeout::SystemSetting;
  int turnDelay_ = 1;
  int framesLeft_ = -1;  // frames until the pending turn; -1 when none is pending
  int turns_ = 0;
};

}  // namespace engine
