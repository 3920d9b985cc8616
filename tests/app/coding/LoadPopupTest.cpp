/*
 * Checks the popup that lists, opens and deletes stored programs, calling its handlers directly
 * rather than through the pointer. The fixture adds the popup's panels to the editor scene's
 * canvas. A test saves programs with Store, opens the popup with Toggle, selects an item with
 * OnProgramTapped and may then confirm an action. Opening changes the editor's program and
 * deletion changes the storage, so results are read there as well as on the panels.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/coding/ProgramSaver.h"
#include "app/coding/ProgramsLoader.h"
#include "app/coding/screen/LoadPopup.h"
#include "engine/font/RichTextParser.h"
#include "platform/Services.h"
#include "tests/app/coding/EditorFixture.h"
#include "tests/app/coding/RefusingStore.h"

namespace coding_tests {
namespace {

// The editor with the load popup: the list panel, the empty panel, the two confirmations and an
// item template with a name label and a delete button.
class LoadPopupTest : public EditorTest {
 protected:
  LoadPopupTest() {
    engine::ConstructionScope scope;
    // The base constructor has already built the scene, so its canvas can take the popup's objects
    // here.
    auto* canvas = &scene.canvas->GetTransform();
    auto& open = engine::CreateRect("open", canvas);
    auto& panel = engine::CreateRect("panel", canvas).GetSceneObject();
    panel.AddComponent<engine::CanvasGroup>();
    auto panelPart = [&](const char* name) {
      return &engine::CreateRect(name, &panel.GetTransform()).GetSceneObject();
    };
    list = panelPart("data");
    empty = panelPart("empty");
    deleteAlert = panelPart("delete alert");
    openAlert = panelPart("open alert");
    auto& openButton = panelPart("open button")->AddComponent<engine::CanvasGroup>();
    engine::RichTextLabel* openText = Label(*openAlert, "open text");
    engine::RichTextLabel* deleteText = Label(*deleteAlert, "delete text");
    popup = &engine::CreateObject("load popup").AddComponent<quor::LoadPopup>([&](quor::LoadPopup& p) {
      p.popupFields.openTransform = &open;
      p.popupFields.closeTransform = &open;
      // Short, so that the animation settles within the 100 frames the tests wait for.
      p.popupFields.duration = 0.1f;
      p.popupFields.popup = &panel;
      p.fields.content = &list->GetTransform();
      p.fields.openButton = &openButton;
      p.fields.openAlertStringId = "Open <program_name>?";
      p.fields.openAlertText = openText;
      p.fields.deleteStringId = "Delete <program_name>?";
      p.fields.deleteText = deleteText;
      p.fields.data = list;
      p.fields.empty = empty;
      p.fields.deleteAlert = deleteAlert;
      p.fields.openAlert = openAlert;
      // The template captures nothing, since the popup can build items with it after this
      // constructor's locals are gone. Label and button are made first, so that the item can be
      // given both.
      p.fields.Program = [](engine::Transform* parent) -> engine::SceneObject& {
        auto& o = engine::CreateRect("item", parent).GetSceneObject();
        engine::RichTextLabel* name = Label(o, "name");
        auto& button = engine::CreateRect("delete", &o.GetTransform()).GetSceneObject();
        o.AddComponent<quor::ProgramItem>([&](quor::ProgramItem& item) {
          item.fields.nameText = name;
          item.fields.deleteButton = &button;
        });
        return o;
      };
    });
  }
  void Store(const char* name) {
    ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program(name, Parse("START | MOVE"))));
  }
  void Toggle() {
    // This flips the popup, so a call on an open one would close it. The wait below lets a test
    // act on a settled popup.
    popup->TogglePopup();
    ASSERT_TRUE(player.StepUntil([&] { return !popup->IsAnimating(); }, 100)) << "the popup never settled";
  }
  std::string OpenText() const {
    auto* label = openAlert->GetComponentInChildren<engine::RichTextLabel>(true);
    // The fallback tells a missing label from the empty text that deselecting leaves.
    return label ? label->Text() : "<none>";
  }

  quor::LoadPopup* popup = nullptr;
  engine::SceneObject* list = nullptr;
  engine::SceneObject* empty = nullptr;
  engine::SceneObject* deleteAlert = nullptr;
  engine::SceneObject* openAlert = nullptr;
};

TEST_F(LoadPopupTest, TheListShowsTheStoredProgramsAndATapSelectsOrDeselects) {
  Store("Dance");
  Store("Walk");
  Toggle();
  ASSERT_EQ(popup->Items().size(), 2u);
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_FALSE(empty->ActiveSelf());
  quor::ProgramItem* first = popup->Items()[0].Get();
  ASSERT_TRUE(first != nullptr);
  popup->OnProgramTapped(first);
  EXPECT_TRUE(first->IsActive());
  EXPECT_TRUE(popup->fields.openButton->Interactable());
  // The name is compared in its escaped form because it stands inside rich text, where markup in a
  // name would otherwise take effect.
  EXPECT_EQ(OpenText(), "Open <b>" + engine::RichTextParser::Escape("Dance") + "</b>?");
  popup->OnProgramTapped(first);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(popup->fields.openButton->Interactable());
  EXPECT_EQ(OpenText(), "");
}

TEST_F(LoadPopupTest, ConfirmingTheOpeningLoadsTheProgramIntoTheEditorAndCloses) {
  Store("Dance");
  Toggle();
  popup->OnProgramTapped(popup->Items()[0].Get());
  popup->OpenProgram();
  EXPECT_TRUE(openAlert->ActiveSelf());
  popup->ConfirmOpen();
  // The program is in the editor as soon as the confirmation returns, while the closing may still
  // run for some frames; so IsOpen is read after the wait.
  EXPECT_EQ(scene.editor->Program.Name, "Dance");
  EXPECT_EQ(scene.Program(), "START | MOVE");
  ASSERT_TRUE(player.StepUntil([&] { return !popup->IsAnimating(); }, 100));
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(LoadPopupTest, DeletingTheOnlyProgramShowsTheEmptyPanel) {
  Store("Dance");
  Toggle();
  popup->OnProgramTapped(popup->Items()[0].Get());
  popup->OnProgramDelete();
  EXPECT_TRUE(deleteAlert->ActiveSelf());
  popup->ConfirmDelete();
  EXPECT_TRUE(empty->ActiveSelf());
  EXPECT_TRUE(quor::ProgramsLoader::Instance().Load().empty());
}

TEST_F(LoadPopupTest, AFailedDeletionListsTheProgramsThatAreStillStored) {
  Store("Dance");
  Store("Walk");
  Toggle();
  popup->OnProgramTapped(popup->Items()[0].Get());
  // The store is swapped after both programs are saved and listed, so that the refusal hits just
  // the deletion. Selecting the item is enough for ConfirmDelete; OnProgramDelete is not called
  // first here.
  platform::Services::Register<platform::IPreferenceStore>(std::make_shared<RefusingStore>(prefs));
  popup->ConfirmDelete();
  EXPECT_FALSE(empty->ActiveSelf()) << "not the empty panel while programs are stored";
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_EQ(popup->Items().size(), 2u);
}

}  // namespace
}  // namespace coding_tests
