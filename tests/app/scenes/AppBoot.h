#pragma once

#include <memory>
#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/prefs/IPreferenceStore.h"
#include "platform/sim/SimulatedRobot.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace scene_tests {

// Registers the services of a simulated device: its folders, a simulated robot, permissions that
// answer no prompt and, when one is given, a preference store.
inline void RegisterDeviceServices(const profile_tests::Device& device,
                                   std::shared_ptr<platform::IPreferenceStore> prefs = nullptr) {
  platform::Services::Register<platform::IAppFolders>(
      std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
  if (prefs) platform::Services::Register<platform::IPreferenceStore>(std::move(prefs));
  platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
  platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<platform::ScriptedPermissions>());
}

// Boots the whole app on a simulated device (see RegisterDeviceServices) and runs its first two
// frames, so that the home scene stands.
inline void BootApp(const profile_tests::Device& device, engine::TestPlayer& player,
                    std::shared_ptr<platform::IPreferenceStore> prefs = nullptr) {
  RegisterDeviceServices(device, std::move(prefs));
  player.Boot(quor::BuildSceneList());
  player.Step(2);
}

// The component T on the scene object named `name`, active or not; null when there is none.
template <class T>
T* On(const std::string& name) {
  for (T* component : engine::CurrentWorld().FindObjectsOfType<T>(true))
    if (component->GetSceneObject().Name() == name) return component;
  return nullptr;
}

}  // namespace scene_tests
