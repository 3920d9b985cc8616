/*
 * Checks what Instantiate produces from a live object and from a template function. A copied tree
 * must be complete in itself: references to its own parts move over to the copies, while
 * references to anything outside stay as they were. Linker carries such references and notes at
 * its creation callback whether they were already set, which shows that fields are filled in
 * before that callback runs.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

namespace {

// A component whose editor fields reference other parts of the tree and something outside it.
class Linker : public engine::Component {
 public:
  // Kept in one struct so that the copy macro below needs to name a single member; a field added
  // here is then copied too.
  struct Fields {
    int number = 0;
    std::string text;
    engine::Ref<engine::Transform> inside;
    engine::Ref<engine::Component> outside;
    engine::Ref<Linker> self;
  };
  Fields fields;
  // Left out of the copied fields, so a copy counts from 0. Had it been copied from an original
  // that already holds 1, the copy would read 2.
  int creations = 0;
  bool insideSetAtCreate = false;
  ENGINE_COPY_FIELDS(Linker, fields)

 protected:
  void OnCreate() override {
    ++creations;
    insideSetAtCreate = static_cast<bool>(fields.inside);
  }
};

class Plain : public engine::Component {};

class Instantiating : public ::testing::Test {
 protected:
  engine::TestPlayer player;
};

// Gives the source one feature of each kind that could be lost: plain values, references, a tag, a
// position, an inactive child, a disabled component and a parent to be placed under.
TEST_F(Instantiating, ACopiedLiveObjectRemapsReferencesInsideTheTree) {
  auto& outsider = engine::CreateObject("outsider").AddComponent<Plain>();
  auto& root = engine::CreateObject("root");
  auto& hand = engine::CreateObject("hand", &root.GetTransform());
  hand.GetTransform().LocalPosition({1, 2, 3});
  hand.Tag("Hand");
  auto& inner = engine::CreateObject("inner", &hand.GetTransform());
  inner.SetActive(false);
  auto& link = root.AddComponent<Linker>([&](Linker& l) {
    l.fields.number = 7;
    l.fields.text = "seven";
    l.fields.inside = &hand.GetTransform();
    l.fields.outside = &outsider;
  });
  // Covers a component that refers to itself: the copy must point at itself and not back at the
  // original.
  link.fields.self = &link;
  root.AddComponent<Plain>().Enabled(false);

  auto& parent = engine::CreateObject("parent");
  auto& copy = engine::Instantiate(root, &parent.GetTransform());
  auto* copied = copy.GetComponent<Linker>();
  // The lines below dereference the pointer, so a missing component has to end the test here.
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &link);
  EXPECT_EQ(copied->fields.number, 7);
  EXPECT_EQ(copied->fields.text, "seven");
  EXPECT_EQ(copied->creations, 1);
  EXPECT_TRUE(copied->insideSetAtCreate);  // fields are copied before the creation callback
  // Looked up below the copy, so this is the copy's own hand and can be compared with the remapped
  // reference.
  engine::Transform* copiedHand = copy.GetTransform().Find("hand");
  ASSERT_NE(copiedHand, nullptr);
  EXPECT_EQ(copied->fields.inside.Get(), copiedHand);
  EXPECT_EQ(copied->fields.outside.Get(), &outsider);  // outside the tree: kept
  EXPECT_EQ(copied->fields.self.Get(), copied);
  EXPECT_EQ(copiedHand->LocalPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(copiedHand->GetSceneObject().CompareTag("Hand"));
  EXPECT_FALSE(copy.GetTransform().Find("hand/inner")->GetSceneObject().ActiveSelf());
  auto* plain = copy.GetComponent<Plain>();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->Enabled());
  EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
  // The original is untouched.
  EXPECT_EQ(link.fields.inside.Get(), &hand.GetTransform());
}

// A template is a function that builds a fresh tree on every call, so nothing has to be remapped;
// the parent passed to Instantiate reaches it as its argument.
TEST_F(Instantiating, ATemplateBuildsUnderItsParentInsideAScope) {
  engine::Template button = [](engine::Transform* parent) -> engine::SceneObject& {
    auto& o = engine::CreateObject("button", parent);
    // Made before the Linker so that its init function has a label to point to.
    auto& label = engine::CreateObject("label", &o.GetTransform());
    o.AddComponent<Linker>([&](Linker& l) { l.fields.inside = &label.GetTransform(); });
    return o;
  };
  auto& panel = engine::CreateObject("panel");
  auto& a = engine::Instantiate(button, &panel.GetTransform());
  auto& b = engine::Instantiate(button, &panel.GetTransform());
  EXPECT_EQ(panel.GetTransform().ChildCount(), 2u);
  auto* first = a.GetComponent<Linker>();
  auto* second = b.GetComponent<Linker>();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->insideSetAtCreate);
  // Two buttons sharing one label would mean that the second call had not built its own tree.
  EXPECT_NE(first->fields.inside.Get(), second->fields.inside.Get());
}

}  // namespace
