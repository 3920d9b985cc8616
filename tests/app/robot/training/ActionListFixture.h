#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/localization/AppLanguages.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/locale/ScriptedDeviceLocale.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/robot/useraction/UserActionStorageFixture.h"

namespace training_tests {

// A screen that lists stored user actions: the shipped texts in English, a popup manager, and the
// robot object with the facade and the user-action storage, holding the named actions a test saved.
class ActionListScene : public ::testing::Test {
 protected:
  ActionListScene() {
    platform::Services::Register<platform::IAppFolders>(folders);
    platform::Services::Register<platform::IDeviceLocale>(std::make_shared<platform::ScriptedDeviceLocale>());
    platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
    platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<platform::ScriptedPermissions>());
    engine::ConstructionScope scope;
    // The languages are set in the callback as part of adding the component, with English as the
    // fallback.
    engine::CreateObject("Localization").AddComponent<quor::LocalizationManager>([](quor::LocalizationManager& m) {
      quor::AppLanguages languages = quor::AppLanguages::Make();
      m.fields.supportedLanguages = languages.All();
      m.fields.fallbackLanguage = languages.english;
    });
    // The robot's components share one scene object, while the texts and the popup manager each
    // get their own.
    auto& robotObject = engine::CreateObject("Robot");
    robotObject.AddComponent<quor::BleRobot>();
    control = &robotObject.AddComponent<quor::QuorControl>();
    robotObject.AddComponent<quor::QuorControlManager>();
    storage = &robotObject.AddComponent<quor::UserActionManager>();
    robotObject.AddComponent<quor::UserActionController>();
    popup = &engine::CreateObject("Popup").AddComponent<quor::BindablePopupManager>();
  }

  // Stores one named action per (id, name) pair.
  void Save(const std::vector<std::pair<std::string, std::string>>& actions) {
    for (const auto& [id, name] : actions) {
      // A named local is passed on to the storage, one save per pair in the given order: two pairs
      // make two calls.
      quor::UserAction action = useraction_tests::Recorded(id, name);
      storage->SaveUserAction(action);
    }
  }

  // The ids of the facade's list, in its order.
  std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    for (const auto& action : control->GetUserActions()) ids.push_back(action.Id());
    return ids;
  }

  // The ids of a list property, in its order.
  static std::vector<std::string> IdsOf(const quor::UserActionList& list) {
    std::vector<std::string> ids;
    // A null list gives an empty result, just as an empty list does, so a test that must tell them
    // apart has to check the property itself. The entries are dereferenced unchecked and must not
    // be null.
    if (list)
      for (const auto& action : *list) ids.push_back(action->Id());
    return ids;
  }

  // Declared first, so it exists before the other members and the objects made in the constructor
  // body, and is destroyed after the other members. Sixty steps make one second.
  engine::TestPlayer player{1.0 / 60.0};
  testing_support::LogWatcher log;
  // Initialised before the constructor body runs, which registers this same object as the folder
  // service.
  std::shared_ptr<platform::TemporaryAppFolders> folders =
      std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets());
  // These three point to components that belong to scene objects; they are not owned here and must
  // not be used once their object is destroyed.
  quor::QuorControl* control = nullptr;
  quor::UserActionManager* storage = nullptr;
  quor::BindablePopupManager* popup = nullptr;
};

}  // namespace training_tests
