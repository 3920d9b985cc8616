#pragma once

#include <memory>

#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"

namespace platform {

// The services of a desktop run, registered in the current runtime context.
struct DesktopPlatform {
  std::shared_ptr<SimulatedRobot> robot;
  std::shared_ptr<ScriptedPermissions> permissions;
};

// Registers the simulated robot as the Bluetooth LE central and runtime permissions that grant
// every permission the app asks for (a desktop has no prompts).
DesktopPlatform InstallDesktopPlatform();

}  // namespace platform
