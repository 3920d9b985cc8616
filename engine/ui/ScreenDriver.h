#pragma once

namespace engine {

// Orientations of the screen. AutoRotation is only a request: the screen then turns with the
// device among the orientations allowed for automatic rotation.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Values of the sleep time-out besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The display as the platform offers it; the engine reaches it through Screen. The platform
// registers one implementation in the runtime context's store under this interface.
class ScreenDriver {
 public:
  virtual ~ScreenDriver() = default;

  // The current size in pixels; it swaps when the screen turns between portrait and landscape.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual float Dpi() const = 0;
  // The orientation the screen shows now (never AutoRotation).
  virtual ScreenOrientation CurrentOrientation() const = 0;
  // The last request (a fixed orientation or AutoRotation).
  virtual ScreenOrientation RequestedOrientation() const = 0;
  // Asks the screen to turn to `orientation`, or to follow the device (AutoRotation). The turn
  // itself may take effect in a later frame, as on a phone.
  virtual void RequestOrientation(ScreenOrientation orientation) = 0;
  // Whether automatic rotation may turn the screen to `orientation` (a fixed orientation).
  virtual bool AutorotateAllowed(ScreenOrientation orientation) const = 0;
  virtual void AllowAutorotate(ScreenOrientation orientation, bool allowed) = 0;
  // Seconds without input before the screen dims, or a SleepTimeout value.
  virtual int SleepTimeoutSeconds() const = 0;
  virtual void SleepTimeoutSeconds(int seconds) = 0;
};

}  // namespace engine
