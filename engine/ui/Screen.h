#pragma once

#include "engine/ui/ScreenDriver.h"

namespace engine {

// The screen of the current runtime context, read through its registered ScreenDriver. When none
// is registered, a SimulatedScreen (1920 x 1080, 160 dots per inch) is made on first use, so that
// tests and windowless runs always have a screen.
class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // The orientation the screen shows now.
  static ScreenOrientation Orientation();
  // Requests an orientation (a fixed one or AutoRotation).
  static void Orientation(ScreenOrientation request);
  static ScreenOrientation RequestedOrientation();

  static bool AutorotateToPortrait();
  static void AutorotateToPortrait(bool allowed);
  static bool AutorotateToPortraitUpsideDown();
  static void AutorotateToPortraitUpsideDown(bool allowed);
  static bool AutorotateToLandscapeLeft();
  static void AutorotateToLandscapeLeft(bool allowed);
  static bool AutorotateToLandscapeRight();
  static void AutorotateToLandscapeRight(bool allowed);

  // Seconds before the screen sleeps, or SleepTimeout::NeverSleep / SystemSetting.
  static int SleepTimeout();
  static void SleepTimeout(int seconds);

  // The driver in use (the registered one, or the simulated default).
  static ScreenDriver& Driver();
};

}  // namespace engine
