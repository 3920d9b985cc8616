#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "platform/desktop/SdlAudioDevice.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"

namespace platform {

// The services of a desktop run, registered in the current runtime context.
struct DesktopPlatform {
  std::shared_ptr<SimulatedRobot> robot;
  std::shared_ptr<ScriptedPermissions> permissions;
  std::shared_ptr<engine::MixingAudioOutput> audio;
  // Released before the runtime context, so SDL's audio thread ends while the mixer still exists.
  std::shared_ptr<SdlAudioDevice> audioDevice;
};

// Registers the simulated robot as the Bluetooth LE central, runtime permissions that grant every
// permission the app asks for (a desktop has no prompts) and the sound card as the audio output
// (silent without one).
DesktopPlatform InstallDesktopPlatform();

}  // namespace platform
