/*
 * Starts the real app on a temporary device and works its status screen by taps and key strokes,
 * to check how a typed name becomes a signed-in profile. AppStart registers the platform services,
 * installs the simulated input, boots the scene list and then steps frames while a test acts.
 * Results are read back from the labels and buttons of the running scene, from the watched log and
 * from ProfileManager. The Device lives outside AppStart, so a second start on it finds what the
 * first one saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/foundation/profile/ProfileManager.h"
#include "app/scenes/NewProfileButton.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/font/RichTextParser.h"
#include "engine/input/SimulatedKeyboard.h"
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

// The component of type T on the status screen's object of this name; throws when there is none.
template <class T>
T& Part(const char* name) {
  // A missing object and an object without the component end in the same exception. The lookup
  // runs again on each call, so tests hold no reference across frames.
  engine::SceneObject* object = engine::CurrentWorld().FindObject(name);
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found) throw std::runtime_error(std::string("The status screen has no ") + name + ".");
  return *found;
}

// One start of the whole app (its first scene, the status screen) on a device, with the shipped
// assets, the simulated robot, a pointer and a keyboard.
class AppStart {
 public:
  explicit AppStart(const Device& device) {
    // The services go in before Boot, so that the first scene finds them when its objects start.
    // The preference store is a file in the device's data folder, which is how the signed-in
    // profile reaches the next AppStart on the same device.
    platform::Services::Register<platform::IAppFolders>(
        std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
    platform::Services::Register<platform::IPreferenceStore>(
        std::make_shared<platform::SqlitePreferenceStore>(device.Data() / platform::SqlitePreferenceStore::FileName));
    platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    for (const char* p : {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"})
      permissions->SetGranted(p, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    pointer = &engine::SimulatedPointer::Install();
    keyboard = &engine::SimulatedKeyboard::Install();
    player.Boot(quor::BuildSceneList());
    // Two frames pass before a test looks at the screen, so its objects have had time to start and
    // fill their labels.
    player.Step(2);
  }

  // A tap at the centre of the named object's rect; the frames run until the pointer is done.
  void Tap(const char* name) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (300,
    // 90) give (200, 70).
    const auto corners = Part<engine::RectTransform>(name).GetWorldCorners();
    pointer->Press({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    pointer->Release();
    // A failed ASSERT in this helper leaves Tap, not the calling test, which goes on with the
    // failure recorded. The extra frame afterwards lets the screen react to the finished tap.
    ASSERT_TRUE(player.StepUntil([&] { return pointer->Pending() == 0; }, 100));
    player.Step();
  }
  void Type(const std::string& text) {
    // The keys carry no target, so a test has to tap the field first.
    keyboard->Type(text);
    player.Step();
  }
  // What the profile line of the status screen shows.
  std::string ProfileLine() {
    // The frame lets the label catch up with the profile. Parsing removes the markup, so the
    // comparison is with the text a user reads.
    player.Step();
    return engine::RichTextParser::Parse(Part<engine::RichTextLabel>("Profile status").Text(), {}).PlainText();
  }
  bool CanCreate() { return Part<engine::Button>("New profile button").Interactable(); }

  engine::TestPlayer player{0.02};
  // Members are built before the constructor body runs, so the log is already watched when Boot
  // writes its first messages.
  testing_support::LogWatcher log;
  engine::SimulatedPointer* pointer = nullptr;
  engine::SimulatedKeyboard* keyboard = nullptr;
};

// The name contains "<b>" on purpose: it must be stored as typed and shown as literal characters,
// not taken as a bold tag. The inner block ends the first app before the second starts, so just
// the device and the id carry over.
TEST(StatusScreenProfileTest, ATypedNameBecomesASignedInProfileThatTheNextStartSignsInAgain) {
  Device device;
  std::string id;
  {
    AppStart app(device);
    EXPECT_TRUE(app.log.HasInfo("No profile is signed in."));
    EXPECT_EQ(app.ProfileLine(), "No profile is signed in");
    EXPECT_FALSE(app.CanCreate());
    app.Tap("Profile name");
    app.Type("Ada <b>");
    EXPECT_TRUE(app.CanCreate());
    app.Tap("New profile button");
    EXPECT_TRUE(app.log.HasInfo("Saved profile with id: "));
    const quor::ProfileManager* profiles = quor::ProfileManager::Instance();
    ASSERT_TRUE(profiles->SignedIn());
    id = profiles->CurrentProfile()->Id();
    EXPECT_EQ(profiles->CurrentProfile()->Name(), "Ada <b>");
    EXPECT_EQ(app.ProfileLine(), "Profile: Ada <b>   Trophies: 0/34");
    EXPECT_FALSE(app.CanCreate()) << "the field is emptied for the next profile";
  }
  AppStart app(device);
  EXPECT_TRUE(app.log.HasInfo("Signed in the stored profile " + id));
  EXPECT_EQ(app.ProfileLine(), "Profile: Ada <b>   Trophies: 0/34");
  EXPECT_EQ(app.log.Count(engine::LogLevel::Error), 0);
}

// Length is counted in UTF-16 units, not bytes or visible characters. Ten emoji make 10 x 2 = 20
// and pass, and one more "x" makes 21 and fails. The last case is 21 bytes long, but its first
// letter is a single unit, so it counts 1 + 19 = 20 and passes.
TEST(StatusScreenProfileTest, OnlyANameOfOneToTwentyCharactersCanBecomeAProfile) {
  struct Case {
    std::string name;
    bool accepted;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  std::string tenEmoji;
  for (int i = 0; i < 10; ++i) tenEmoji += emoji;
  const Case cases[] = {{"", false},
                        {"A", true},
                        {std::string(20, 'x'), true},
                        {std::string(21, 'x'), false},
                        {tenEmoji, true},
                        {tenEmoji + "x", false},
                        {"\xC3\xA8" + std::string(19, 'x'), true}};
  for (const Case& c : cases) EXPECT_EQ(quor::NewProfileButton::IsAcceptedName(c.name), c.accepted) << c.name;

  Device device;
  AppStart app(device);
  app.Tap("Profile name");
  app.Type(std::string(21, 'x'));
  EXPECT_FALSE(app.CanCreate());
  // The button is disabled at this point, so a tap on it must save nothing and sign nobody in.
  app.Tap("New profile button");
  EXPECT_FALSE(app.log.HasInfo("Saved profile with id: "));
  EXPECT_FALSE(quor::ProfileManager::Instance()->SignedIn());
}

}  // namespace
