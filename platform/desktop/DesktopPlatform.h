#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/SimulatedScreen.h"
#include "platform/desktop/SdlAudioDevice.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"

namespace platform {

// The services of a desktop run, registered in the current runtime context.
struct DesktopPlatform {
  // The phone's screen as the desktop shows it; portrait 1080 x 1920 unless the options say else.
  std::shared_ptr<engine::SimulatedScreen> screen;
  // The window, or null in a windowless run (no display).
  std::shared_ptr<SdlWindow> window;
  std::shared_ptr<SimulatedRobot> robot;
  std::shared_ptr<ScriptedPermissions> permissions;
  std::shared_ptr<engine::MixingAudioOutput> audio;
  // Released before the runtime context, so SDL's audio thread ends while the mixer still exists.
  std::shared_ptr<SdlAudioDevice> audioDevice;
};

// Registers the simulated robot as the Bluetooth LE central, runtime permissions that grant every
// permission the app asks for (a desktop has no prompts), the sound card as the audio output
// (silent without one), the locale of the environment or the options, the app's folders and the
// preference store in its data folder; and,
// when there is a display, the window as the screen and the primary pointer.
struct DesktopOptions {
  // A phone held in landscape, as the home page asks for at start; a portrait size would make the
  // window turn at once.
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool window = true;  // open a window when there is a display
  // The device language and regional formats as a locale name ("it", "it_IT.UTF-8"), in place of
  // what the environment says; "" to follow the environment.
  std::string language;
};
DesktopPlatform InstallDesktopPlatform(const DesktopOptions& options = {});

}  // namespace platform
