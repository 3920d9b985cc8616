/*
 * Checks the ways a stored user action can be listed and deleted: through the page's manager,
 * through a button bound to a list item, through an item that holds its id itself, and through the
 * wizard's panel, which asks first. Each test saves actions to storage, lets the player step so
 * that components and bindings settle, acts, and then compares the ids in storage with those the
 * list or the screen holds. The paths differ in what they refresh: the manager reads its list
 * again after a delete, while an item's own button only removes that item.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/binding/BindingContextBase.h"
#include "app/foundation/binding/BoundCollection.h"
#include "app/robot/training/BoundDeleteButton.h"
#include "app/robot/training/DeleteUserActionManager.h"
#include "app/robot/training/TrainingActionsList.h"
#include "app/robot/training/UserActionItemManager.h"
#include "engine/font/RichTextParser.h"
#include "engine/ui/Button.h"
#include "tests/app/robot/training/ActionListFixture.h"

namespace training_tests {
namespace {

using Lumard::Binding::BindingBehaviours::BindingContextBase;
using Lumard::Binding::BindingBehaviours::BoundCollection;
using Lumard::Binding::Data::BindingTarget;
using Ids = std::vector<std::string>;

class DeletionPage : public ActionListScene {
 protected:
  // The actions are stored before the manager's object is created, so its list can hold all three
  // from the first read on.
  DeletionPage() {
    Save({{"1700000001", "wave"}, {"1700000002", "bow"}, {"1700000003", "spin"}});
    manager = &engine::CreateObject("Page").AddComponent<quor::DeleteUserActionManager>();
  }

  // A bound list of the manager's actions, each item a context root with a delete button bound to
  // the item's id.
  BoundCollection& MakeList() {
    // The items get a root of their own, apart from the list object, so that its children are
    // exactly the shown items.
    listRoot = &engine::CreateObject("items");
    return engine::CreateObject("list").AddComponent<BoundCollection>([this](BoundCollection& c) {
      c.binding.bindingTarget = BindingTarget(engine::Value::Of(manager), "UserActions");
      c.fields.collectionRoot = &listRoot->GetTransform();
      // The collection calls this for each item it needs. The button's binding names a property
      // but no source object, so it takes its value from the context on the item above it.
      c.fields.collectionElementTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& item = engine::CreateObject("item", parent);
        item.AddComponent<BindingContextBase>();
        engine::SceneObject& button = engine::CreateObject("delete", &item.GetTransform());
        button.AddComponent<quor::BoundDeleteButton>([&item](quor::BoundDeleteButton& b) {
          b.binding.bindingTarget.targetProperty = "Id";
          // The button is told which object stands for the whole entry, because it sits on a child
          // and has to remove the parent too.
          b.fields.item = &item;
        });
        return item;
      };
    });
  }

  // The ids the items on screen hold, in sibling order.
  Ids ShownIds() const {
    Ids ids;
    for (engine::SceneObject* item : listRoot->ChildObjects()) {
      auto* button = item->GetComponentInChildren<quor::BoundDeleteButton>();
      // An item without a usable id still adds an entry, so a broken binding shows up as a wrong
      // list and not as a shorter one.
      ids.push_back(button && button->actionId() ? *button->actionId() : "<none>");
    }
    return ids;
  }

  quor::DeleteUserActionManager* manager = nullptr;
  engine::SceneObject* listRoot = nullptr;
};

TEST_F(DeletionPage, ThePageListsTheStoredActionsAndDeletingThroughTheManagerReadsTheListAgainUntilItIsEmpty) {
  player.Step();
  EXPECT_EQ(IdsOf(manager->UserActions()), (Ids{"1700000001", "1700000002", "1700000003"}));
  // With ids ending in 1, 2 and 3, the first pass deletes the second entry and leaves 1 and 3, the
  // next deletes 3, and the last deletes 1.
  for (const Ids& left : {Ids{"1700000001", "1700000003"}, Ids{"1700000001"}, Ids{}}) {
    // The list is fetched anew in each pass because the delete at the end of the previous one
    // replaced it.
    const auto& shown = *manager->UserActions();
    // The second shown action while there are two or more, then the last one.
    manager->DeleteAction(engine::Value::Of(shown.size() > 1 ? shown[1] : shown[0]));
    EXPECT_EQ(IdsOf(manager->UserActions()), left);
    EXPECT_EQ(StoredIds(), left) << "the facade deleted the action from storage";
  }
  EXPECT_FALSE(std::filesystem::exists(folders->DataFolder() / "UserActions" / "1700000002.quor"));
}

TEST_F(DeletionPage, AnythingButAUserActionHandedToTheManagerIsIgnored) {
  player.Step();
  // Kept for comparison: the same list coming back after a call means the manager did not read
  // storage again.
  const quor::UserActionList before = manager->UserActions();
  // The text is the id of an action that really exists, so the test shows that even a matching id
  // is ignored when it does not come as a user action.
  for (const engine::Value& value : {engine::Value(), engine::Value::Of(std::string("1700000001")),
                                     engine::Value::Of(std::int32_t{1}), engine::Value::Of(manager)}) {
    manager->DeleteAction(value);
    EXPECT_EQ(manager->UserActions(), before) << "the list was not read again";
  }
  EXPECT_EQ(StoredIds(), (Ids{"1700000001", "1700000002", "1700000003"}));
}

TEST_F(DeletionPage, AnItemsOwnButtonDeletesItsActionAndRemovesOnlyThatItemAtOnce) {
  MakeList();
  // The list needs a few steps to make its items and pass each button its id.
  player.Step(3);
  ASSERT_EQ(ShownIds(), (Ids{"1700000001", "1700000002", "1700000003"}));
  const quor::UserActionList before = manager->UserActions();
  // Index 1 is the item ending in 2. No player step follows before the checks, so both the item
  // and the stored action must be gone when the call returns.
  listRoot->ChildObjects()[1]->GetComponentInChildren<quor::BoundDeleteButton>()->DeleteUserActionPressed();
  EXPECT_EQ(ShownIds(), (Ids{"1700000001", "1700000003"})) << "the others keep their places";
  EXPECT_EQ(StoredIds(), (Ids{"1700000001", "1700000003"}));
  // The manager's list therefore still includes the deleted action until something makes the
  // manager read it again.
  EXPECT_EQ(manager->UserActions(), before) << "the manager's list is not read again";
}

TEST_F(DeletionPage, AButtonWhoseBoundValueIsNoTextIgnoresThePress) {
  auto* button =
      &engine::CreateObject("orphan").AddComponent<quor::BoundDeleteButton>([this](quor::BoundDeleteButton& b) {
        // The binding leads to the whole list of actions, which is a value but not a text, so the
        // button ends up without an id.
        b.binding.bindingTarget = BindingTarget(engine::Value::Of(manager), "UserActions");
      });
  player.Step(2);
  EXPECT_FALSE(button->actionId().has_value());
  button->DeleteUserActionPressed();
  player.Step();
  // A reference turns false once its object is destroyed, so this shows that the press did not
  // remove the button either.
  EXPECT_TRUE(engine::Ref<quor::BoundDeleteButton>(button)) << "the button stays";
  EXPECT_EQ(StoredIds().size(), 3u);
}

TEST_F(DeletionPage, AnItemHoldingItsIdDeletesItsActionWhenItsButtonIsClicked) {
  engine::SceneObject& item = engine::CreateObject("item");
  auto* button = &engine::CreateObject("delete", &item.GetTransform()).AddComponent<engine::Button>();
  item.AddComponent<quor::UserActionItemManager>([button](quor::UserActionItemManager& m) {
    m.fields.id = "1700000002";
    m.fields.deleteUserActionButton = button;
  });
  // The item is destroyed by the click, so its fate is read through this reference and not through
  // the plain one.
  engine::Ref<engine::SceneObject> held(&item);
  player.Step();
  // The click goes through the button's event, which also proves that the item component listens
  // to the button it was given.
  button->onClick.Invoke();
  EXPECT_FALSE(held) << "the item disappears at once";
  EXPECT_EQ(StoredIds(), (Ids{"1700000001", "1700000003"}));
}

class SavedActionsPanel : public ActionListScene {
 protected:
  SavedActionsPanel() {
    list = &engine::CreateObject("Actions").AddComponent<quor::TrainingActionsList>(
        [this](quor::TrainingActionsList& l) { l.fields.popupManager = popup; });
  }

  quor::TrainingActionsList* list = nullptr;
};

TEST_F(SavedActionsPanel, OpeningReadsTheFacadesListAndClosingHidesThePanel) {
  Save({{"1700000001", "wave"}});
  player.Step();
  list->OpenActionsList();
  EXPECT_TRUE(list->ShowActionsList());
  EXPECT_EQ(IdsOf(list->UserActions()), (Ids{"1700000001"}));
  // This action is stored while the panel is open, so only a second read on reopening can bring it
  // into the list.
  Save({{"1700000002", "bow"}});
  list->CloseActionsList();
  EXPECT_FALSE(list->ShowActionsList());
  list->OpenActionsList();
  EXPECT_EQ(IdsOf(list->UserActions()), (Ids{"1700000001", "1700000002"}));
}

// A name with markup shows exactly as typed, in bold, inside the translated question; the action is
// deleted only on yes, and the success popup follows.
TEST_F(SavedActionsPanel, AConfirmedDeleteAsksWithTheEscapedNameDeletesTheActionAndReportsIt) {
  // Each part would do harm if it were read as markup: the first tag would start italics, the
  // closing tag would end the bold around the name, and the entity would turn into a single
  // character.
  const std::string typed = "<i>my</b> &lt;move";
  Save({{"1700000001", typed}, {"1700000002", "bow"}});
  player.Step();
  list->OpenActionsList();
  struct Case {
    bool confirm;
    Ids left;
  };
  // No comes first so that the action is still there to be deleted by yes; the front entry is the
  // marked-up name in both passes.
  for (const Case& c : {Case{false, {"1700000001", "1700000002"}}, Case{true, {"1700000002"}}}) {
    SCOPED_TRACE(c.confirm);
    list->RequestDeleteAction(engine::Value::Of(list->UserActions()->front()));
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Header(), "popup.archive.delete.title");
    EXPECT_EQ(popup->Message(), "popup.archive.delete.text2");
    EXPECT_EQ(popup->Confirm(), "popup.button.yes");
    EXPECT_EQ(popup->Cancel(), "popup.button.no");
    // The title is parsed the way rich text is, so the comparison is about what a user sees and
    // not about how the name was escaped.
    const engine::ParsedText shown = engine::RichTextParser::Parse(popup->Title(), {});
    EXPECT_EQ(shown.PlainText(), "Do you want to delete " + typed + "?");
    // The name's characters are bold and nothing else: its own tags do nothing.
    const size_t from = std::string("Do you want to delete ").size();
    // The question's first part is 22 characters long and the name 18, so the bold range is 22 to
    // 39 and the question mark at 40 is plain again. The text is plain ASCII, so string lengths
    // and character positions agree.
    for (size_t i = 0; i < shown.characters.size(); ++i) {
      const engine::CharacterStyle& style = shown.styles[static_cast<size_t>(shown.characters[i].style)];
      EXPECT_EQ(style.bold, i >= from && i < from + typed.size()) << i;
      EXPECT_FALSE(style.italic) << i;
    }
    popup->SetResult(c.confirm);
    player.Step();
    EXPECT_EQ(StoredIds(), c.left);
    EXPECT_EQ(IdsOf(list->UserActions()), c.left);
    // After no, nothing is left on screen; after yes, the question has given way to the success
    // popup that is checked below the loop.
    EXPECT_EQ(popup->IsShowing(), c.confirm) << "the success popup shows after a delete";
  }
  EXPECT_EQ(popup->Title(), "popup.archive.delete.success");
  EXPECT_EQ(popup->Confirm(), "popup.button.close");
  EXPECT_EQ(popup->Cancel(), "");
  // The success popup is closed first, so that a popup seen after the next request could only come
  // from that request.
  popup->SetResult(true);
  player.Step();
  EXPECT_FALSE(popup->IsShowing());
  // The id belongs to an action that is still stored, yet a text is not enough to raise the
  // question.
  list->RequestDeleteAction(engine::Value::Of(std::string("1700000002")));
  EXPECT_FALSE(popup->IsShowing()) << "only a user action is acted on";
}

}  // namespace
}  // namespace training_tests
