/*
 * Runs the app from its home page and uses it through simulated taps and typing, from the welcome
 * popup and the profile wizard to the robot connection and calibration. AppStart registers the
 * platform services, installs the input devices and boots; its helpers then find objects by name
 * and step the frames that an input needs. What must outlast a run lives on the Device, so two
 * AppStarts made one after the other on the same Device act as two runs of the app. The tests
 * check visible objects, manager state, stored preferences and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/foundation/profile/ProfileManager.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/scenes/SceneCatalog.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/home/HomeRobot.h"
#include "app/shell/home/MainPageManager.h"
#include "app/shell/home/WelcomePopup.h"
#include "app/shell/profile/EnableOnStringNotEmpty.h"
#include "engine/animation/Animator.h"
#include "engine/font/RichTextParser.h"
#include "engine/input/SimulatedKeyboard.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/SimulatedPointer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace {

using profile_tests::Device;
using quor::MenuSections;

// The component of type T on the shown object of this name; throws when no such object shows.
template <class T>
T& Part(const std::string& name) {
  // A missing object and an object without a T end in the same exception, so callers can use the
  // reference without a null check.
  engine::SceneObject* object = engine::CurrentWorld().FindObject(name);
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found) throw std::runtime_error("The home page shows no " + name + ".");
  return *found;
}

// Relies on FindObject passing over hidden objects, which is why a null result can stand for "not
// shown".
bool Shows(const std::string& name) { return engine::CurrentWorld().FindObject(name) != nullptr; }

// One start of the whole app (its home page) on a device, with the shipped assets, the simulated
// robot, a pointer and a keyboard.
class AppStart {
 public:
  // The services have to be registered before Boot, since the scenes use them as they start. The
  // members with initializers, among them the log watcher, already exist when this body runs.
  explicit AppStart(const Device& device) {
    platform::Services::Register<platform::IAppFolders>(
        std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
    // The file lies in the device's data folder, so a later AppStart on the same device reads what
    // this one stored.
    prefs =
        std::make_shared<platform::SqlitePreferenceStore>(device.Data() / platform::SqlitePreferenceStore::FileName);
    platform::Services::Register<platform::IPreferenceStore>(prefs);
    platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    // Both Bluetooth permissions are granted up front, so the connection tests need no step for a
    // permission request.
    for (const char* p : {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"})
      permissions->SetGranted(p, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    pointer = &engine::SimulatedPointer::Install();
    keyboard = &engine::SimulatedKeyboard::Install();
    player.Boot(quor::BuildSceneList());
    player.Step(2);
  }

  // A tap at the centre of the named object's rect; the frames run until the pointer is done.
  void Tap(const std::string& name) {
    // Corners 0 and 2 are diagonally opposite, so their average is the centre: (10, 20) and (110,
    // 60) give (60, 40).
    const auto corners = Part<engine::RectTransform>(name).GetWorldCorners();
    pointer->Press({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    pointer->Release();
    // Press and release are queued and consumed by later frames. A failure here leaves Tap only,
    // not the test that called it.
    ASSERT_TRUE(player.StepUntil([&] { return pointer->Pending() == 0; }, 100));
    // Two more frames let the page react to the tap before the caller checks it.
    player.Step(2);
  }
  void Type(const std::string& text) {
    keyboard->Type(text);
    player.Step();
  }
  // What the named label shows: its plain text, or its text as typed where it reads no markup.
  std::string Text(const std::string& name) {
    const auto& label = Part<engine::RichTextLabel>(name);
    // Parsing turns escaped markup back into the characters the user typed, so a name such as "Ada
    // <b>" can be compared as it was entered.
    return label.RichText() ? engine::RichTextParser::Parse(label.Text(), {}).PlainText() : label.Text();
  }
  bool CanGoOnFromTheName() { return Part<engine::Button>("Name next").Interactable(); }
  // Ticks the read box and closes the welcome popup.
  void CloseWelcome() {
    Tap("Confirm read");
    Tap("Welcome close");
  }
  // Goes through the wizard with this name and the ring moved on by `arrows` icons.
  void MakeProfile(const std::string& name, int arrows) {
    Tap("New profile");
    Tap("Profile name field");
    Type(name);
    Tap("Name next");
    for (int i = 0; i < arrows; ++i) Tap("Ring next");
    player.Step(30);  // the ring settles
    Tap("Icon next");
  }
  quor::MainPageManager& Page() { return *quor::MainPageManager::Instance(); }

  engine::TestPlayer player{0.02};
  // Listens from before the boot, so messages written while the home scene starts are caught too.
  testing_support::LogWatcher log;
  std::shared_ptr<platform::SqlitePreferenceStore> prefs;
  // Both input devices are handed out by Install as references; AppStart only points to them and
  // frees neither.
  engine::SimulatedPointer* pointer = nullptr;
  engine::SimulatedKeyboard* keyboard = nullptr;
};

TEST(HomeScreenTest, AFirstStartGoesThroughTheWelcomePopupAndTheWizardToASignedInProfileTheNextStartRestores) {
  Device device;
  std::string id;
  {
    // The inner block ends the first run before the second AppStart is made on the same device.
    // The id is declared outside it because the second run compares against it.
    AppStart app(device);
    ASSERT_TRUE(Shows("Welcome popup view"));
    EXPECT_EQ(app.Page().CurrentSection(), MenuSections::Profile);
    EXPECT_FALSE(Shows("Profile button")) << "nobody is signed in";
    app.Tap("Welcome close");
    EXPECT_TRUE(Shows("Welcome popup view")) << "closed without the read tick";
    app.CloseWelcome();
    EXPECT_FALSE(Shows("Welcome popup view"));
    // The fallback of -1 tells a missing key from a stored value: 1 means that the popup comes
    // again, 0 that it stays away.
    EXPECT_EQ(app.prefs->GetInt(quor::WelcomePopup::PREFS_KEY, -1), 1);

    EXPECT_TRUE(Shows("Profile start page"));
    app.Tap("New profile");
    EXPECT_FALSE(app.CanGoOnFromTheName());
    app.Tap("Profile name field");
    // The name contains markup on purpose: it has to be stored unchanged and still be displayed as
    // plain characters.
    app.Type("Ada <b>");
    EXPECT_TRUE(app.CanGoOnFromTheName());
    app.Tap("Name next");
    ASSERT_TRUE(Shows("Profile icon page"));
    // Three moves from icon 0 select icon 3, which is the id expected in the saved profile.
    for (int i = 0; i < 3; ++i) app.Tap("Ring next");
    app.player.Step(30);
    app.Tap("Icon next");
    EXPECT_TRUE(app.log.HasInfo("Saved profile with id: "));
    const quor::ProfileManager* profiles = quor::ProfileManager::Instance();
    ASSERT_TRUE(profiles->SignedIn());
    id = profiles->CurrentProfile()->Id();
    EXPECT_EQ(profiles->CurrentProfile()->Name(), "Ada <b>");
    EXPECT_EQ(profiles->CurrentProfile()->ProfileIconId(), "3");
    EXPECT_EQ(app.Text("Created name"), "Ada <b>");
    app.Tap("End next");
    EXPECT_EQ(app.Page().CurrentSection(), MenuSections::Home);
    EXPECT_TRUE(Shows("Home section"));
    EXPECT_EQ(app.Text("Profile name"), "Ada <b>");
    // This stored id is what the next start uses to sign the profile in again.
    EXPECT_EQ(app.prefs->GetString("ProfileId", ""), id);
  }
  AppStart app(device);
  EXPECT_TRUE(app.log.HasInfo("Signed in the stored profile " + id));
  EXPECT_TRUE(Shows("Home section"));
  EXPECT_TRUE(Shows("Welcome popup view")) << "shown again: the second tick was not set";
  EXPECT_EQ(app.Text("Profile name"), "Ada <b>");
  EXPECT_EQ(app.log.Count(engine::LogLevel::Error), 0);
}

TEST(HomeScreenTest, SigningOutLeadsToTheStoredProfilesWhereATapSignsOneInAgain) {
  Device device;
  AppStart app(device);
  app.CloseWelcome();
  app.MakeProfile("Ed", 1);
  app.Tap("End next");
  const std::string id = quor::ProfileManager::Instance()->CurrentProfile()->Id();
  app.Tap("Profile button");
  ASSERT_TRUE(Shows("Profile page section"));
  EXPECT_EQ(app.Text("Profile status"), "Profile: Ed   Trophies: 0/34");
  app.Tap("Sign out");
  EXPECT_FALSE(quor::ProfileManager::Instance()->SignedIn());
  // Getting the fallback back shows that signing out cleared the stored id, so a later start would
  // have no profile to restore.
  EXPECT_EQ(app.prefs->GetString("ProfileId", "none"), "none");
  ASSERT_TRUE(Shows("Profile start page"));
  // One more frame gives the list of stored profiles time to fill.
  app.player.Step();
  EXPECT_EQ(app.Text("Name"), "Ed") << "the stored profile is listed";
  app.Tap("Stored profile");
  ASSERT_TRUE(quor::ProfileManager::Instance()->SignedIn());
  // The same id proves that the tap signed in the existing profile and did not create a second one
  // with that name.
  EXPECT_EQ(quor::ProfileManager::Instance()->CurrentProfile()->Id(), id);
  EXPECT_EQ(app.Page().CurrentSection(), MenuSections::Home);
  EXPECT_EQ(app.log.Count(engine::LogLevel::Error), 0);
}

TEST(HomeScreenTest, TheDontShowAgainTickKeepsTheWelcomePopupAwayInLaterRuns) {
  Device device;
  {
    AppStart app(device);
    app.Tap("Dont show again");
    app.CloseWelcome();
    // The tick stores 0, where the first-start test finds 1 without it.
    EXPECT_EQ(app.prefs->GetInt(quor::WelcomePopup::PREFS_KEY, -1), 0);
  }
  AppStart app(device);
  EXPECT_FALSE(Shows("Welcome popup view"));
  EXPECT_TRUE(Shows("Profile start page"));
}

TEST(HomeScreenTest, OnlyANameOfOneToTwentyCharactersCanBecomeAProfile) {
  struct Case {
    std::string name;
    bool accepted;
  };
  // Takes four bytes in UTF-8, so byte, code point and UTF-16 counts all differ for it.
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  std::string tenEmoji;
  for (int i = 0; i < 10; ++i) tenEmoji += emoji;
  // The limit of 20 counts UTF-16 units. Ten emoji are 40 bytes but 20 units and pass; one more
  // letter makes 21 and fails. The last name has 21 bytes but only 20 units, so it passes as well.
  const Case cases[] = {{"", false},
                        {"A", true},
                        {std::string(20, 'x'), true},
                        {std::string(21, 'x'), false},
                        {tenEmoji, true},
                        {tenEmoji + "x", false},
                        {"\xC3\xA8" + std::string(19, 'x'), true}};
  for (const Case& c : cases) EXPECT_EQ(quor::EnableOnStringNotEmpty::IsAcceptedName(c.name), c.accepted) << c.name;

  Device device;
  AppStart app(device);
  app.CloseWelcome();
  app.Tap("New profile");
  app.Tap("Profile name field");
  app.Type(std::string(21, 'x'));
  EXPECT_FALSE(app.CanGoOnFromTheName());
  // The tap is made although the button is not interactable, to show that the refusal holds for
  // real input and not just for the flag.
  app.Tap("Name next");
  EXPECT_TRUE(Shows("Profile name page")) << "a refused name does not go on";
  EXPECT_FALSE(app.log.HasInfo("Saved profile with id: "));
  EXPECT_FALSE(quor::ProfileManager::Instance()->SignedIn());
}

TEST(HomeScreenTest, TheRingsArrowsGoRoundTheRingAndTheSelectedIconGrowsLargest) {
  Device device;
  AppStart app(device);
  app.CloseWelcome();
  app.Tap("New profile");
  app.Tap("Profile name field");
  app.Type("Di");
  app.Tap("Name next");
  // Looks the icon up afresh on each call, so it reads the current scale after every move of the
  // ring.
  const auto scale = [](int icon) {
    return Part<engine::RectTransform>("Ring icon " + std::to_string(icon)).LocalScale().x;
  };
  app.player.Step(30);
  EXPECT_FLOAT_EQ(scale(0), 1.0f) << "the wizard starts on the first icon";
  app.Tap("Ring previous");
  app.player.Step(30);
  // The ring has twelve icons, 0 to 11, and an icon's size depends on its distance from the
  // selected one the shorter way round. With 11 selected, icon 0 is one step away (0.78), icon 9
  // two (0.6), icon 2 three (0.45) and icon 5 six (0.35).
  EXPECT_FLOAT_EQ(scale(11), 1.0f) << "before the first icon comes the last";
  EXPECT_FLOAT_EQ(scale(0), 0.78f);
  EXPECT_FLOAT_EQ(scale(9), 0.6f);
  EXPECT_FLOAT_EQ(scale(2), 0.45f);
  EXPECT_FLOAT_EQ(scale(5), 0.35f);
  // From icon 11 one step forward wraps to 0, so the profile is saved with the id "0".
  app.Tap("Ring next");
  app.Tap("Icon next");
  EXPECT_EQ(quor::ProfileManager::Instance()->CurrentProfile()->ProfileIconId(), "0")
      << "after the last comes the first";
}

TEST(HomeScreenTest, EachSectionShowsItsOwnPanelOnly) {
  const std::pair<MenuSections, const char*> sections[] = {{MenuSections::Home, "Home section"},
                                                           {MenuSections::RealTimeSelection, "Real time section"},
                                                           {MenuSections::Profile, "Profile section"},
                                                           {MenuSections::ProfilePage, "Profile page section"},
                                                           {MenuSections::GamesSelection, "Games section"}};
  Device device;
  AppStart app(device);
  app.CloseWelcome();
  for (const auto& [section, panel] : sections) {
    app.Page().SetSection(section);
    app.player.Step();
    // Each of the five sections is checked against all five panels, so a panel left open by the
    // previous section fails as well as one that does not open.
    for (const auto& [other, otherPanel] : sections) EXPECT_EQ(Shows(otherPanel), other == section) << otherPanel;
  }
  // The loop ends on the games section; the card tapped next belongs to the home section.
  app.Page().SetSection(MenuSections::Home);
  app.player.Step();
  app.Tap("Real time card");
  EXPECT_EQ(app.Page().CurrentSection(), MenuSections::RealTimeSelection);
  app.Tap("Real time back");
  EXPECT_EQ(app.Page().CurrentSection(), MenuSections::Home);
}

TEST(HomeScreenTest, TheConnectionPopupConnectsTheRobotAndTheViewsFollowTheLink) {
  Device device;
  AppStart app(device);
  app.CloseWelcome();
  app.MakeProfile("Bo", 0);
  app.Tap("End next");
  EXPECT_TRUE(Shows("Disconnected face"));
  const auto* avatar = engine::FindObjectOfType<quor::HomeRobot>(true);
  ASSERT_NE(avatar, nullptr);
  // The reference is kept through the test, so the later checks read the same animator as the link
  // changes.
  const auto& animator = *avatar->GetComponent<engine::Animator>();
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Disconnected");
  app.Tap("Robot avatar");
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Tap") << "a tap on the avatar";
  app.Tap("Games card");
  app.Tap("Golf card");
  EXPECT_TRUE(Shows("Connection popup view")) << "a game without the robot opens the connection popup";
  EXPECT_TRUE(Shows("Disconnected text"));
  app.Tap("Connect");
  EXPECT_TRUE(Shows("Searching text"));
  // Searching and connecting take a number of frames that the test does not fix, so it waits for
  // the text up to a limit.
  ASSERT_TRUE(app.player.StepUntil([] { return Shows("Connected text"); }, 600));
  EXPECT_TRUE(Shows("Disconnect"));
  EXPECT_TRUE(Shows("Connected face"));
  // The avatar gets two frames to pick up the new link state before its animator is read.
  app.player.Step(2);
  EXPECT_EQ(animator.GetInteger("Status"), 3) << "the avatar is cheerful";
  app.Tap("Connection close");
  EXPECT_FALSE(Shows("Connection popup view"));
  // The same card that opened the connection popup now starts loading the game, because the robot
  // is connected.
  app.Tap("Golf card");
  // The loading flag is already set while the home scene is still active; the scene itself changes
  // some frames later.
  EXPECT_TRUE(app.Page().IsLoading());
  ASSERT_TRUE(app.player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Golf"; }, 200));
}

TEST(HomeScreenTest, TheCalibrationWizardShowsItsWarningThenMovesTheTappedArm) {
  Device device;
  AppStart app(device);
  app.CloseWelcome();
  app.MakeProfile("Cy", 0);
  app.Tap("End next");
  app.Tap("Link button");
  app.Tap("Connect");
  // The robot is connected before the wizard opens, which is why the connect hint is expected to
  // be hidden further down.
  ASSERT_TRUE(app.player.StepUntil([] { return Shows("Connected text"); }, 600));
  app.Tap("Connection close");
  app.Tap("Calibration card");
  ASSERT_TRUE(Shows("Page popup view"));
  EXPECT_FALSE(app.Text("Header").empty()) << "the warning's localized title";
  app.Tap("Popup confirm");
  EXPECT_FALSE(Shows("Page popup view"));
  EXPECT_TRUE(Shows("Calibration start page"));
  EXPECT_FALSE(Shows("Calibration connect hint"));
  app.Tap("Calibration next");
  ASSERT_TRUE(Shows("Calibration arms page"));
  app.Tap("Left plus");
  app.Tap("Left plus");
  app.Tap("Right minus");
  quor::IQuorControl& control = *quor::QuorControlManager::Instance()->QuorControl();
  // 8.5 and 16.5 degrees, each taken to the nearest integer with halves to even.
  EXPECT_FLOAT_EQ(control.LeftArmAngle(), 16);
  // Halves to even takes 8.5 to 8 and 16.5 to 16, where rounding halves up would give 9 and 17.
  // The single tap on the right arm ends at -8.
  EXPECT_FLOAT_EQ(control.RightArmAngle(), -8);
  // Each tap goes one page on, so the order of the names in this list is the order of the wizard.
  for (const char* page : {"Calibration shoulders page", "Calibration end page"}) {
    app.Tap("Calibration next");
    EXPECT_TRUE(Shows(page));
  }
  EXPECT_TRUE(Shows("Save text"));
  app.Tap("Calibration next");
  EXPECT_EQ(app.Page().CurrentSection(), MenuSections::Home);
  // The stored angle is the rounded one, and the fallback of 0 makes a missing key fail the check.
  EXPECT_FLOAT_EQ(app.prefs->GetFloat(quor::CalibrationManager::LEFT_ARM_KEY, 0), 16);
}

}  // namespace
