#pragma once

namespace quor {

class BindablePopupManager;
class BluetoothButton;
class BluetoothManager;
class BluetoothPopup;
class CalibrationManager;
class MainPageManager;
class ProfileCreator;
class ProfileManager;
class WelcomePopup;

// The home scene's managers that its views follow and its controls call.
struct HomeManagers {
  MainPageManager& page;
  ProfileManager& profiles;
  ProfileCreator& creator;
  BluetoothManager& bluetooth;
  BluetoothPopup& connection;
  BluetoothButton& connectionButton;
  BindablePopupManager& popup;
  WelcomePopup& welcome;
  CalibrationManager& calibration;
};

// Builds the visible home page on a landscape canvas: the top bar (the signed-in profile, the
// connection button), one panel per section shown while the page shows that section (the main menu
// with the robot avatar, the real-time and games choices, the calibration wizard, the profile
// wizard with its icon ring, the profile page), and the overlays above them (information, loading,
// the connection popup, the page's popup, the welcome popup).
void BuildHomeScreen(const HomeManagers& managers);

}  // namespace quor
