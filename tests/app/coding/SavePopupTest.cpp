/*
 * Drives the save popup on top of the editor fixture and checks what reaches the store, what the
 * popup shows and whether it closes. A test loads a program where it needs one, opens the popup
 * with Toggle, types into the name field and calls SaveProgram. The outcome is then read from the
 * popup's own objects and, through ProgramsLoader, from the preference store.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/coding/ProgramsLoader.h"
#include "app/coding/screen/SavePopup.h"
#include "engine/ui/InputField.h"
#include "platform/Services.h"
#include "platform/prefs/IPreferenceStore.h"
#include "tests/app/coding/EditorFixture.h"
#include "tests/app/coding/RefusingStore.h"

namespace coding_tests {
namespace {

// The editor with the save popup: a panel with a name field and a placeholder, and an alert panel.
class SavePopupTest : public EditorTest {
 protected:
  SavePopupTest() {
    engine::ConstructionScope scope;
    auto* canvas = &scene.canvas->GetTransform();
    auto& open = engine::CreateRect("open", canvas);
    auto& closed =
        engine::CreateRect("closed", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -900}, {100, 100}});
    auto& panel = engine::CreateRect("panel", canvas).GetSceneObject();
    panel.AddComponent<engine::CanvasGroup>();
    auto& save = engine::CreateRect("save", &panel.GetTransform()).GetSceneObject();
    auto& alert = engine::CreateRect("alert", &panel.GetTransform()).GetSceneObject();
    auto& name = save.AddComponent<engine::InputField>();
    engine::RichTextLabel* hint = Label(save, "placeholder");
    popup = &engine::CreateObject("save popup").AddComponent<quor::SavePopup>([&](quor::SavePopup& p) {
      p.popupFields.openTransform = &open;
      p.popupFields.closeTransform = &closed;
      // Short, so that opening and closing end well within the steps the tests wait for.
      p.popupFields.duration = 0.1f;
      p.popupFields.popup = &panel;
      p.fields.programName = &name;
      p.fields.placeholder = hint;
      p.fields.save = &save;
      p.fields.alert = &alert;
    });
    saveObject = &save;
    alertObject = &alert;
    field = &name;
    placeholder = hint;
  }
  // Waits until the animation is over, so that IsOpen is read in a settled state. The fatal
  // assertion requires a function that returns void and leaves only this helper when it fails.
  void Toggle() {
    popup->TogglePopup();
    ASSERT_TRUE(player.StepUntil([&] { return !popup->IsAnimating(); }, 100)) << "the popup never settled";
  }
  size_t Stored() { return quor::ProgramsLoader::Instance().Load().size(); }

  quor::SavePopup* popup = nullptr;
  engine::SceneObject* saveObject = nullptr;
  engine::SceneObject* alertObject = nullptr;
  engine::InputField* field = nullptr;
  engine::RichTextLabel* placeholder = nullptr;
};

TEST_F(SavePopupTest, ABlankNameMarksThePlaceholderAndStoresNothing) {
  Toggle();
  ASSERT_TRUE(popup->IsOpen());
  // Spaces alone count as blank: the field is emptied, which lets the placeholder show in the
  // error colour.
  field->Text("   ");
  popup->SaveProgram();
  EXPECT_EQ(field->Text(), "");
  EXPECT_EQ(placeholder->Color(), popup->fields.errorColor);
  EXPECT_EQ(Stored(), 0u);
  // The next change of the name takes the error colour away again.
  popup->OnNameChanged("a");
  EXPECT_EQ(placeholder->Color(), popup->fields.defaultColor);
}

TEST_F(SavePopupTest, AProgramThatCallsAStoredProgramCannotBeSaved) {
  Load("START | PROGRAM");
  Toggle();
  field->Text("Calls");
  popup->SaveProgram();
  // The alert takes the place of the save panel, and the program does not reach the store.
  EXPECT_FALSE(saveObject->ActiveSelf());
  EXPECT_TRUE(alertObject->ActiveSelf());
  EXPECT_EQ(Stored(), 0u);
}

TEST_F(SavePopupTest, ASavedProgramTakesTheTypedNameAndThePopupCloses) {
  Load("START | MOVE");
  Toggle();
  field->Text(" Dance ");
  popup->SaveProgram();
  // The outer spaces survive in the editor's program and in the stored record, although a name of
  // spaces alone is refused.
  EXPECT_EQ(scene.editor->Program.Name, " Dance ") << "the name as typed";
  ASSERT_TRUE(player.StepUntil([&] { return !popup->IsAnimating(); }, 100));
  EXPECT_FALSE(popup->IsOpen());
  auto stored = quor::ProgramsLoader::Instance().Load();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Name, " Dance ");
}

TEST_F(SavePopupTest, AFailedSaveKeepsThePopupOpenWithTheErrorAndTheOldName) {
  Load("START | MOVE");
  // A store that refuses the write makes the save fail.
  platform::Services::Register<platform::IPreferenceStore>(std::make_shared<RefusingStore>(prefs));
  Toggle();
  field->Text("Dance");
  popup->SaveProgram();
  // The program had no name before the attempt, so restoring it means an empty optional again.
  EXPECT_FALSE(scene.editor->Program.Name.has_value()) << "the name is restored";
  EXPECT_EQ(placeholder->Color(), popup->fields.errorColor);
  // Gives a closing animation time to show itself before the popup is checked.
  player.Step(10);
  EXPECT_TRUE(popup->IsOpen()) << "the popup stays open for another try";
  EXPECT_EQ(field->Text(), "Dance");
  EXPECT_EQ(Stored(), 0u);
}

}  // namespace
}  // namespace coding_tests
