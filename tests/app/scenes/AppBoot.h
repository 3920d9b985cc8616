#pragma once

#include <memory>

#include "app/scenes/SceneCatalog.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace scene_tests {

// Boots the whole app on a simulated device (its folders, a simulated robot, permissions that
// answer no prompt) and runs its first two frames, so that the home scene stands.
inline void BootApp(profile_tests::Device& device, engine::TestPlayer& player) {
  platform::Services::Register<platform::IAppFolders>(
      std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
  platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
  platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<platform::ScriptedPermissions>());
  player.Boot(quor::BuildSceneList());
  player.Step(2);
}

}  // namespace scene_tests
