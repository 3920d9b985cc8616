/*
 * Checks how a collection view turns the list behind a bound property into scene elements, and how
 * choosing an element comes back as its item. A Roster publishes a list, the fixture binds a
 * collection to it, and results are read from the root's children, the journal and a listener.
 * Elements are first built during a player step, or when a context is handed over directly, so a
 * test may still swap the template or root after creating the collection. Later lists take effect
 * inside the setter call, without a step.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoundBehaviourFixtures.h"
#include "app/foundation/binding/BoundCollection.h"
#include "app/foundation/binding/BoundCollectionItemSelection.h"
#include "engine/ui/Button.h"

using namespace bound_fixtures;
using binding_fixtures::Profile;
using Lumard::Binding::BindingBehaviours::BoundCollection;
using Lumard::Binding::BindingBehaviours::BoundCollectionItemSelection;
using Lumard::Binding::Data::BindingTarget;

namespace {

using Members = std::vector<std::shared_ptr<Profile>>;

// An observable record with a list, as the profile manager's list of profiles.
class Roster : public Lumard::Binding::BindingBase {
 public:
  std::shared_ptr<Members> List() const { return list_; }
  // The name passed on here has to equal the one in Describe and in the binding path, or a bound
  // collection would not hear of a new list.
  void List(std::shared_ptr<Members> value) { SetProperty(list_, value, "List"); }
  // A text where a collection expects a list; the case of a value that cannot be enumerated binds
  // to it.
  std::string Title() const { return "roster"; }
  void Retitle() { OnPropertyChanged<std::string>("", "roster", "Title"); }
  ENGINE_DESCRIBED(Roster)

 private:
  std::shared_ptr<Members> list_;
};

void Roster::Describe(engine::PropertyTableBuilder<Roster>& table) {
  table.Add("List", &Roster::List);
  table.Add("Title", &Roster::Title);
}

// Receives the collection's selections.
class SelectionListener : public engine::Component {
 public:
  std::vector<std::string> selected;
  // Keeps the item's text form, such as "profile Bob", so that selections can be compared without
  // holding the items.
  void Selected(engine::Value item) { selected.push_back(Text(item)); }
};

// Makes a new list with new profiles on each call, so no two lists share an item or its
// subscribers.
std::shared_ptr<Members> ListOf(std::initializer_list<const char*> names) {
  auto list = std::make_shared<Members>();
  for (const char* n : names) list->push_back(std::make_shared<Profile>(n));
  return list;
}

class CollectionTest : public BoundTest {
 protected:
  CollectionTest() {
    rosterRoot = &engine::CreateObject("list root");
    listener = &engine::CreateObject("listener").AddComponent<SelectionListener>();
  }

  // The binding target takes the object that `roster` points to at the time of the call, so a test
  // that swaps the roster must do so first.
  BoundCollection& MakeCollection(const std::string& path = "List", bool emptyOnNull = false) {
    return engine::CreateObject("collection").AddComponent<BoundCollection>([&](BoundCollection& c) {
      c.binding.bindingTarget = BindingTarget(engine::Value::Of(roster), path);
      c.binding.emptyOnNull = emptyOnNull;
      c.fields.collectionRoot = &rosterRoot->GetTransform();
      c.fields.OnItemSelected.AddPersistentListener(*listener, &SelectionListener::Selected);
      // An element: a context root, a selection hook on it and a view of the item's name below it.
      c.fields.collectionElementTemplate = [this](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& element = engine::CreateObject("element", parent);
        element.AddComponent<Lumard::Binding::BindingBehaviours::BindingContextBase>();
        element.AddComponent<BoundCollectionItemSelection>();
        // The view names a property but no source. It depends on the item that the collection
        // hands to the element above it.
        MakeView("name", &element.GetTransform(),
                 [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
        return element;
      };
    });
  }

  // The names the elements under the root show, in sibling order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (engine::SceneObject* element : rosterRoot->ChildObjects()) {
      auto* view = element->GetComponentInChildren<JournalView>();
      out.push_back(view ? Text(view->BindingContext()) : "<no view>");
    }
    return out;
  }

  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  engine::SceneObject* rosterRoot = nullptr;
  SelectionListener* listener = nullptr;
};

}  // namespace

TEST_F(CollectionTest, AListOfThreeItemsMakesThreeElementsInOrderEachShowingItsItem) {
  roster->List(ListOf({"Ann", "Bob", "Cid"}));
  MakeCollection();
  player.Step(2);  // the elements' views start in the frame after they were made
  EXPECT_EQ(Shown(), (std::vector<std::string>{"profile Ann", "profile Bob", "profile Cid"}));
  // The frame count stands at 1 before the first step: the elements are made in frame 2 and show
  // their names in frame 3.
  EXPECT_EQ(journal.lines, (Lines{"show Ann@3", "show Bob@3", "show Cid@3"}));
}

TEST_F(CollectionTest, ADeliveredListReplacesAllElementsAndChangesInPlaceAreNotShown) {
  roster->List(ListOf({"Ann", "Bob", "Cid"}));
  BoundCollection& collection = MakeCollection();
  player.Step(2);
  // A copy, because the collection's own list of elements is replaced below. The handles in it
  // turn false once their objects are destroyed.
  auto old = collection.InstantiatedElements();
  // Adding to the list goes round the setter, so nothing is reported and the three elements stay.
  roster->List()->push_back(std::make_shared<Profile>("Dan"));
  EXPECT_EQ(rosterRoot->ChildObjects().size(), 3u);
  roster->List(ListOf({"Eve", "Fay"}));
  for (const auto& element : old) EXPECT_FALSE(element) << "the old elements are destroyed";
  player.Step();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"profile Eve", "profile Fay"}));
  // An empty list is still a list: the elements go, and CurrentItems is an empty sequence and not
  // null, unlike after a value that is no sequence.
  roster->List(std::make_shared<Members>());
  EXPECT_TRUE(rosterRoot->ChildObjects().empty());
  EXPECT_EQ(collection.CurrentItems()->size(), 0u);
}

TEST_F(CollectionTest, NoneKeepsTheElementsUnlessEmptyOnNullIsSetAndANonSequenceEmptiesTheList) {
  struct Case {
    const char* name;
    bool emptyOnNull;
    bool toText;
    size_t left;
  };
  const std::vector<Case> cases = {
      {"none kept", false, false, 2}, {"none emptied", true, false, 0}, {"not a sequence", false, true, 0}};
  for (const Case& c : cases) {
    auto own = std::make_shared<Roster>();
    own->List(ListOf({"Ann", "Bob"}));
    roster = own;
    BoundCollection& collection = MakeCollection(c.toText ? "Title" : "List", c.emptyOnNull);
    // Handing over the context populates the collection at once, which is why this test needs no
    // player step.
    collection.BindingContext(engine::Value::Of(own));
    if (c.toText) {
      // The text path first shows a text: nothing to enumerate.
      EXPECT_EQ(collection.InstantiatedElements().size(), 0u) << c.name;
      EXPECT_FALSE(collection.CurrentItems()) << c.name;
    } else {
      own->List(nullptr);
      size_t alive = 0;
      // Counts living elements instead of taking the size, so a handle to a destroyed object would
      // not pass for an element that was kept.
      for (const auto& e : collection.InstantiatedElements()) alive += e ? 1u : 0u;
      EXPECT_EQ(alive, c.left) << c.name;
    }
    engine::Destroy(collection.GetSceneObject());
    // The elements hang under the shared root and outlive their collection, so they are removed
    // here before the next case counts its own.
    for (engine::SceneObject* o : rosterRoot->ChildObjects()) engine::Destroy(*o);
  }
}

TEST_F(CollectionTest, SelectingTheSecondElementRaisesTheSecondItemAndOutOfRangeIsIgnored) {
  roster->List(ListOf({"Ann", "Bob", "Cid"}));
  BoundCollection& collection = MakeCollection();
  player.Step(2);
  auto second = collection.InstantiatedElements()[1];
  second->GetComponent<BoundCollectionItemSelection>()->SelectItem();
  // With three items the valid indexes are 0 to 2, so -1 and 3 are the nearest values outside on
  // either side.
  collection.SelectItemIndex(-1);
  collection.SelectItemIndex(3);
  EXPECT_EQ(listener->selected, (std::vector<std::string>{"profile Bob"}));
}

TEST_F(CollectionTest, AClickOnAnElementsButtonSelectsItsItemUnlessTheHookIsOff) {
  roster->List(ListOf({"Ann", "Bob"}));
  BoundCollection& collection = MakeCollection();
  engine::Template plain = collection.fields.collectionElementTemplate;
  // The old template is captured by value. Reading the field inside the lambda would find the
  // lambda itself and recurse without end.
  collection.fields.collectionElementTemplate = [plain](engine::Transform* parent) -> engine::SceneObject& {
    engine::SceneObject& element = plain(parent);
    element.AddComponent<engine::Button>();
    return element;
  };
  // One step makes the elements, and the next lets their hooks start and attach to the buttons.
  player.Step(2);
  auto elements = collection.InstantiatedElements();
  ASSERT_EQ(elements.size(), 2u);
  elements[1]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(listener->selected, (std::vector<std::string>{"profile Bob"}));

  auto& manual = engine::CreateObject("manual");
  manual.AddComponent<engine::Button>();
  manual.AddComponent<BoundCollectionItemSelection>(
      [](BoundCollectionItemSelection& s) { s.addActionToButtonOnStart = false; });
  // No collection made this hook, so it is given its collection and index by hand. Had the click
  // reached it, "profile Ann" would have been a second selection.
  manual.GetComponent<BoundCollectionItemSelection>()->SetParentCollection(&collection, 0);
  player.Step();
  manual.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(listener->selected.size(), 1u);
}

TEST_F(CollectionTest, AMissingTemplateOrRootIsReportedAndShowsNothing) {
  roster->List(ListOf({"Ann"}));
  // Neither the template nor the root is set, while the binding itself is valid and has an item to
  // show.
  engine::CreateObject("collection").AddComponent<BoundCollection>([&](BoundCollection& c) {
    c.binding.bindingTarget = BindingTarget(engine::Value::Of(roster), "List");
  });
  player.Step();
  EXPECT_TRUE(log.HasError("has no element template"));
  EXPECT_TRUE(rosterRoot->ChildObjects().empty());
}

namespace {

// A collection whose element root is itself a view of the item's name, so each element is handed
// its item, and shows it, while the collection populates; `onShow` runs then with the name.
class ReentrantCollectionTest : public CollectionTest {
 protected:
  // Replaces the template after the collection exists but before the first step uses it. The
  // callback is captured by value, since the stored template outlives this call.
  BoundCollection& MakeReentrant(std::function<void(const std::string&)> onShow) {
    BoundCollection& collection = MakeCollection();
    collection.fields.collectionElementTemplate = [this, onShow](engine::Transform* parent) -> engine::SceneObject& {
      JournalView& view = MakeView("element", parent, [onShow](JournalView& v) {
        v.binding.bindingTarget.targetProperty = "Name";
        v.during = [onShow](const Lumard::Binding::PropertyChangedExtendedEventArgs& e) { onShow(Text(e.NewValue)); };
      });
      view.GetSceneObject().AddComponent<BoundCollectionItemSelection>();
      return view.GetSceneObject();
    };
    return collection;
  }
};

}  // namespace

TEST_F(ReentrantCollectionTest, ACollectionDestroyedByAnElementWhileItPopulatesMakesNoFurtherElements) {
  for (bool rootUnderCollection : {false, true}) {
    SCOPED_TRACE(rootUnderCollection ? "root under the collection" : "root elsewhere");
    auto items = ListOf({"Ann", "Bob", "Cid"});
    roster->List(items);
    BoundCollection* collection = nullptr;
    // The callback holds a reference to the pointer because the collection does not exist yet when
    // the lambda is made. It first runs in the step below, when the pointer is set.
    collection = &MakeReentrant([&collection](const std::string& name) {
      if (name == "Bob") engine::Destroy(collection->GetSceneObject());
    });
    if (rootUnderCollection)
      collection->fields.collectionRoot = &engine::CreateObject("rows", &collection->GetTransform()).GetTransform();
    player.Step(2);
    // With the root elsewhere, the elements for Ann and Bob remain after the collection is gone.
    // With the root below the collection, nothing was ever placed under this one.
    EXPECT_EQ(rosterRoot->ChildObjects().size(), rootUnderCollection ? 0u : 2u);
    EXPECT_EQ((*items)[2]->PropertyChanged.SubscriberCount(), 0u) << "no element was made for the third item";
    (*items)[2]->Name("Cy");  // nothing may still watch it from under a freed root
    player.Step();
    for (engine::SceneObject* o : rosterRoot->ChildObjects()) engine::Destroy(*o);
  }
}

TEST_F(ReentrantCollectionTest, AListPublishedWhileTheCollectionPopulatesReplacesItsElementsEntirely) {
  bool published = false;
  roster->List(ListOf({"Ann", "Bob", "Cid"}));
  BoundCollection& collection = MakeReentrant([&](const std::string& name) {
    // The flag is set before the new list goes out, so the callback publishes at most once. The
    // inner delivery builds Eve and Fay while the outer loop is still at Bob; that loop must then
    // stop, or Cid would be added after them.
    if (name == "Bob" && !std::exchange(published, true)) roster->List(ListOf({"Eve", "Fay"}));
  });
  player.Step(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"profile Eve", "profile Fay"}));
  ASSERT_EQ(collection.InstantiatedElements().size(), 2u);
  ASSERT_EQ(collection.CurrentItems()->size(), 2u);
  // Selecting by the second element proves that elements and items were replaced together: a stale
  // item list would raise Bob.
  collection.InstantiatedElements()[1]->GetComponent<BoundCollectionItemSelection>()->SelectItem();
  EXPECT_EQ(listener->selected, (std::vector<std::string>{"profile Fay"}));
}
