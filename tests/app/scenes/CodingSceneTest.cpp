/*
 * Drives the coding screen of the fully booted app with taps and drags aimed at the rects on the
 * screen. A gesture is queued on the simulated pointer, frames run until the queue is empty, and
 * the outcome is then read from the edited program, the drawn views, the popups, the stored
 * programs or the robot. The fixture boots to the home page, and each test opens its scene before
 * it looks up editors or popups. Views are looked up when needed, because the drawer's children
 * follow the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "app/coding/ProgramPlayer.h"
#include "app/coding/ProgramsLoader.h"
#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/drag/SpawnersHolder.h"
#include "app/coding/editor/params/DetailPopupController.h"
#include "app/coding/editor/views/Block.h"
#include "app/coding/screen/CodingManager.h"
#include "app/coding/screen/InfoPopup.h"
#include "app/coding/screen/LoadPopup.h"
#include "app/coding/screen/SavePopup.h"
#include "app/robot/BleRobot.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/font/RichTextParser.h"
#include "engine/input/SimulatedKeyboard.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/RectTransform.h"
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

// The build index of a feature scene, by its name.
int SceneIndex(std::string_view name) {
  // Position 0 in the list gives build index 1, so index 0 is left outside the feature scenes. An
  // unknown name gives -1.
  for (std::size_t i = 0; i < std::size(quor::kFeatureScenes); ++i)
    if (name == quor::kFeatureScenes[i]) return static_cast<int>(i) + 1;
  return -1;
}

// The middle of a rect on the screen.
engine::Vector2 Middle(const engine::RectTransform& rect) {
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (10, 20) and (110,
  // 60) give (60, 40).
  const auto corners = rect.GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The view the layout drew for the block (or the drop slot) at the start of a column.
quor::Block* ViewAt(int column, bool slot) {
  // Without a drawer there is no view to find, and the result is null, as it is when no child
  // matches.
  auto* drawer = quor::BlocksDrawer::Instance();
  if (!drawer) return nullptr;
  // A drop slot is drawn as a block of type INVISIBLE, so a slot and a real block in the same
  // column are told apart by type. Only row 0 counts, so blocks further down a column are passed
  // over.
  for (const auto& v : drawer->Children)
    if (v && v->data->Column() == column && v->data->Row() == 0 &&
        (v->data->Type() == quor::BlockType::INVISIBLE) == slot)
      return v.Get();
  return nullptr;
}

// The whole app booted on its home page with a connected simulated robot and a pointer.
class CodingSceneTest : public ::testing::Test {
 protected:
  CodingSceneTest() {
    // The services, and the pointer below, are in place before Boot, so the first scene already
    // runs with them.
    platform::Services::Register<platform::IAppFolders>(
        std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
    platform::Services::Register<platform::IPreferenceStore>(
        std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite"));
    // The fixture keeps a share of the robot it registers, so a test can read the wheels of the
    // very robot the app drives.
    platform::Services::Register<platform::IBleCentral>(robot);
    // Both Bluetooth permissions are granted beforehand, so connecting does not depend on an
    // answer to a prompt.
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    for (const char* p : {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"})
      permissions->SetGranted(p, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    pointer = &engine::SimulatedPointer::Install();
    player.Boot(quor::BuildSceneList());
    player.Step(2);
  }

  void Connect() {
    // Connecting takes frames, so the state is polled for up to 600 of them.
    quor::BleRobot::Instance()->Connect();
    ASSERT_TRUE(player.StepUntil([] { return quor::BleRobot::Instance()->IsConnected(); }, 600))
        << "the robot never connected";
  }
  // Opens a scene by name and waits for its zones to slide in.
  void Open(std::string_view name, int index) {
    // The index chooses the scene and the name only checks it, so a wrong index fails here and not
    // in a later lookup.
    engine::SceneManager::LoadScene(index);
    player.Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, name);
    // Gestures aim at rects as they are when read; one read while its zone still slides would give
    // a point the zone then leaves.
    player.StepSeconds(1.5);
  }
  // Plays the queued pointer events, then one more frame so that the screen can respond to the
  // last of them.
  void Run() {
    ASSERT_TRUE(player.StepUntil([&] { return pointer->Pending() == 0; }, 200)) << "the pointer queue stuck";
    player.Step();
  }
  // The button stays down until the moves have been played, and only then is the release queued,
  // so the drop meets a screen that has already followed the drag.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    pointer->Press(from);
    // Six equal steps end exactly on the target: from x = 0 to x = 60 the pointer visits 10, 20,
    // 30, 40, 50 and 60.
    for (int i = 1; i <= 6; ++i) pointer->MoveTo(from + (to - from) * (static_cast<float>(i) / 6.0f));
    // Repeating the last position holds the pointer over the target for a while before the drop.
    for (int i = 0; i < 3; ++i) pointer->MoveTo(to);
    Run();
    pointer->Release();
    Run();
  }
  void Tap(engine::Vector2 at) {
    pointer->Press(at);
    pointer->Release();
    Run();
  }
  // Taps the named object and waits for `popup` to settle open or closed as expected.
  void TapAndSettle(const std::string& name, const quor::Popup* popup, bool open) {
    // Both conditions are needed: the open flag alone could already match while the popup is still
    // moving, and the next tap would aim at a rect in motion.
    Tap(Middle(Named(name)));
    ASSERT_TRUE(player.StepUntil([&] { return !popup->IsAnimating() && popup->IsOpen() == open; }, 200))
        << "tapping " << name << " left the popup " << (popup->IsOpen() ? "open" : "closed");
  }
  // Drops a MOVE block from the palette on the trailing drop slot.
  void DropMoveAtTheEnd() {
    // Columns count from 0, so the trailing slot's column equals the number of columns. With START
    // alone the count is 1, the slot is in column 1, and the drop makes the count 2.
    const auto columns = quor::BlocksController::Instance()->Program.Columns.size();
    quor::Block* slot = ViewAt(static_cast<int>(columns), true);
    ASSERT_NE(slot, nullptr) << "a drop slot after the last column";
    Drag(Middle(Named("Spawner MOVE")), Middle(*slot->GetSceneObject().GetRectTransform()));
    ASSERT_EQ(quor::BlocksController::Instance()->Program.Columns.size(), columns + 1);
  }
  // It returns a reference, so it cannot use the ASSERT macros, which need a void function; the
  // exception fails the test with the missing name instead.
  static engine::RectTransform& Named(const std::string& name) {
    engine::SceneObject* o = engine::CurrentWorld().FindObject(name);
    if (!o || !o->GetRectTransform()) throw std::runtime_error("The screen shows no " + name + ".");
    return *o->GetRectTransform();
  }

  // Members are destroyed in reverse order, so the device, declared first, outlives the player and
  // the robot.
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  std::shared_ptr<platform::SimulatedRobot> robot = std::make_shared<platform::SimulatedRobot>();
  testing_support::LogWatcher log;
  engine::SimulatedPointer* pointer = nullptr;
};

TEST_F(CodingSceneTest, ABlockDraggedFromThePaletteIntoANewColumnPlaysOnTheRobotAndTheHomeButtonRestsIt) {
  // The robot is connected on the home page, before the editor opens, since this test needs its
  // wheels to turn.
  Connect();
  Open("Coding", SceneIndex("Coding"));
  auto* editor = quor::BlocksController::Instance();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->IsInMemo());
  auto* manager = engine::FindObjectOfType<quor::CodingManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsCodingON());

  quor::Block* slot = ViewAt(1, true);
  ASSERT_NE(slot, nullptr) << "a drop slot after START";
  Drag(Middle(Named("Spawner MOVE")), Middle(*slot->GetSceneObject().GetRectTransform()));
  // START is column 0 and the dropped block makes column 1.
  ASSERT_EQ(editor->Program.Columns.size(), 2u);
  ASSERT_EQ(editor->Program.Columns[1]->blocks.size(), 1u);
  EXPECT_EQ(editor->Program.Columns[1]->blocks[0]->Type(), quor::BlockType::MOVE);
  // The block left by the drop has to be a real part of the program and no longer the preview of a
  // drag.
  EXPECT_FALSE(editor->Program.Columns[1]->blocks[0]->IsPreview());
  ASSERT_NE(ViewAt(1, false), nullptr) << "the dropped block is drawn in column 1";

  // The START block serves as the play button: a tap on it runs the program.
  quor::Block* start = ViewAt(0, false);
  ASSERT_NE(start, nullptr);
  Tap(Middle(*start->GetSceneObject().GetRectTransform()));
  // Waiting on the robot's own wheel shows that the command went all the way through the
  // connection, which the player's playing flag alone would not.
  ASSERT_TRUE(player.StepUntil([&] { return robot->State().leftWheel != 0; }, 200)) << "the wheels never turned";
  EXPECT_TRUE(quor::ProgramPlayer::Instance()->IsPlaying());

  Tap(Middle(Named("Home")));
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 200))
      << "the home page never came back";
  // The scene change comes first; these frames give the stop time to reach the robot.
  player.StepSeconds(0.5);
  EXPECT_EQ(robot->State().leftWheel, 0) << "the robot rests once the screen is left";
  EXPECT_EQ(robot->State().rightWheel, 0);
  for (const engine::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

TEST_F(CodingSceneTest, TheSaveAndLoadPopupsStoreListOpenAndDeleteAProgramWithTheirConfirmations) {
  // The keyboard and the sound sink are needed by this test alone, so they are installed here,
  // before the scene opens.
  auto& keyboard = engine::SimulatedKeyboard::Install();
  auto& sounds = engine::RecordingAudioSink::Install();
  Open("Coding", SceneIndex("Coding"));
  auto* editor = quor::BlocksController::Instance();
  ASSERT_NE(editor, nullptr);
  auto* save = quor::SavePopup::Instance();
  auto* load = quor::LoadPopup::Instance();
  auto* info = quor::InfoPopup::Instance();
  ASSERT_TRUE(save && load && info) << "the screen has its three popups";
  DropMoveAtTheEnd();

  // Save: the page's button opens the popup, the typed name names the stored program.
  TapAndSettle("Save", save, true);
  Tap(Middle(Named("Program name field")));
  // The name holds markup on purpose: it must be stored as typed and yet not turn the confirmation
  // text italic.
  keyboard.Type("Dance <i>");
  player.Step(2);
  TapAndSettle("Save program", save, false);
  // The loader is asked directly, so the check does not rest on what the popup shows.
  auto stored = quor::ProgramsLoader::Instance().Load();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Name, "Dance <i>");
  EXPECT_EQ(stored[0].Columns.size(), 2u);

  // Open: the list shows the program; selecting it enables the open button, and the confirmation
  // names it in bold, its tags shown as typed.
  DropMoveAtTheEnd();
  // The extra MOVE gave the edited program three columns against the stored two, so the count
  // after opening tells which of them is in the editor.
  TapAndSettle("Open", load, true);
  ASSERT_EQ(load->Items().size(), 1u);
  EXPECT_FALSE(load->fields.openButton->Interactable()) << "nothing is selected yet";
  Tap(Middle(Named("Program item")));
  EXPECT_TRUE(load->fields.openButton->Interactable());
  Tap(Middle(Named("Open program")));
  EXPECT_TRUE(load->fields.openAlert->ActiveSelf());
  EXPECT_FALSE(load->fields.data->ActiveSelf());
  // Only the name is escaped; the bold tags around it in the expected text stay live.
  const std::string shown = engine::RichTextParser::Escape("Dance <i>");
  EXPECT_EQ(load->fields.openAlertText->Text(), "Open <b>" + shown + "</b>?");
  TapAndSettle("Open alert confirm", load, false);
  EXPECT_EQ(editor->Program.Name, "Dance <i>");
  EXPECT_EQ(editor->Program.Columns.size(), 2u) << "the stored program replaced the edited one";

  // Delete: the selected item's delete button asks first; cancelling keeps the program, confirming
  // deletes it and shows the empty panel. Each step plays the popup's clip.
  TapAndSettle("Open", load, true);
  ASSERT_EQ(load->Items().size(), 1u);
  Tap(Middle(Named("Program item")));
  // The item is selected before Delete is tapped, because the deletion applies to the selected
  // item.
  ASSERT_TRUE(load->Items()[0]->IsActive()) << "the tapped item is selected";
  Tap(Middle(Named("Delete")));
  EXPECT_TRUE(load->fields.deleteAlert->ActiveSelf());
  EXPECT_EQ(load->fields.deleteText->Text(), "Delete <b>" + shown + "</b>? This cannot be undone.");
  Tap(Middle(Named("Delete alert cancel")));
  EXPECT_TRUE(load->fields.data->ActiveSelf());
  // Cancelling must leave the store untouched, not just bring the list back.
  EXPECT_EQ(quor::ProgramsLoader::Instance().Load().size(), 1u);
  ASSERT_TRUE(load->Items()[0]->IsActive()) << "the item stays selected";
  // The selection outlived the cancel, so Delete can be tapped again without choosing the item
  // anew.
  Tap(Middle(Named("Delete")));
  Tap(Middle(Named("Delete alert confirm")));
  EXPECT_TRUE(load->fields.empty->ActiveSelf());
  EXPECT_FALSE(load->fields.data->ActiveSelf());
  EXPECT_TRUE(quor::ProgramsLoader::Instance().Load().empty());
  const auto names = sounds.ClipNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "coding-delete"), 4) << "shown twice, cancelled, confirmed";
  // A tap on the dimmed background beside the panel closes the popup.
  const auto corner = Named("Load popup background").GetWorldCorners()[0];
  // Thirty units in from the corner is on the background but still clear of the panel.
  Tap({corner.x + 30, corner.y + 30});
  ASSERT_TRUE(player.StepUntil([&] { return !load->IsAnimating() && !load->IsOpen(); }, 200));

  // Information: opened by its button, closed by its own.
  TapAndSettle("Info", info, true);
  TapAndSettle("Info close", info, false);
  for (const engine::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

TEST_F(CodingSceneTest, ATapOnAPlacedBlockOpensItsParameterPopupWhoseButtonsChangeTheBlock) {
  Open("Coding", SceneIndex("Coding"));
  DropMoveAtTheEnd();
  auto* popups = quor::DetailPopupController::Instance();
  ASSERT_NE(popups, nullptr);
  quor::Block* move = ViewAt(1, false);
  ASSERT_NE(move, nullptr);
  // The block's record is kept rather than its view, so the new duration can be read from it
  // whatever the drawer does with the view.
  auto record = move->data;
  Tap(Middle(*move->GetSceneObject().GetRectTransform()));
  // The popup is current before it has finished opening, so its buttons are aimed at only once the
  // animation is over.
  ASSERT_TRUE(player.StepUntil([&] { return popups->CurrentPopup() && !popups->IsAnimating(); }, 200))
      << "no popup opened";
  quor::DetailPopup* popup = popups->CurrentPopup();
  ASSERT_NE(popup, nullptr);
  engine::Transform* value = popup->GetSceneObject().GetTransform().Find("Value");
  ASSERT_NE(value, nullptr);
  engine::RichTextLabel* label = value->GetSceneObject().GetComponent<engine::RichTextLabel>();
  ASSERT_NE(label, nullptr);
  // A new MOVE lasts one second; one tap on More takes it to two, and the label changes from
  // singular to plural.
  EXPECT_EQ(label->Text(), "1 second");
  Tap(Middle(Named("More")));
  EXPECT_EQ(record->Duration(), 2);
  EXPECT_EQ(label->Text(), "2 seconds");
  // A tap beside the popup closes it; the block keeps its new duration.
  Tap({20, 20});
  ASSERT_TRUE(player.StepUntil([&] { return !popups->CurrentPopup() && !popups->IsAnimating(); }, 200))
      << "the popup stayed open";
  // The value is read again through the program, which shows that the popup changed the program's
  // own block and not a copy.
  EXPECT_EQ(quor::BlocksController::Instance()->Program.Columns[1]->blocks[0]->Duration(), 2);
}

TEST_F(CodingSceneTest, TheMemoryVariantLeavesLoopsAndCalledProgramsOutOfItsPalette) {
  // The feature scenes take the indices 1 to n, so this one is n + 1: with ten of them it would be
  // 11.
  const int memo = static_cast<int>(std::size(quor::kFeatureScenes)) + 1;  // listed after the feature scenes
  Open(quor::kCodingMemoScene, memo);
  ASSERT_NE(quor::BlocksController::Instance(), nullptr);
  EXPECT_TRUE(quor::BlocksController::Instance()->IsInMemo());
  // Finding MOVE shows that the palette was built, which gives the two missing spawners below
  // their meaning.
  EXPECT_NE(engine::CurrentWorld().FindObject("Spawner MOVE"), nullptr);
  EXPECT_EQ(engine::CurrentWorld().FindObject("Spawner LOOP"), nullptr);
  EXPECT_EQ(engine::CurrentWorld().FindObject("Spawner PROGRAM"), nullptr);
}

}  // namespace
