/*
 * Checks component and object lookups against one small hierarchy that the fixture rebuilds for
 * each test. IGreeter, Alpha and Beta form a chain of types and Greet returns 1 or 2, so a
 * component found through a base type still shows which class answered, while Gamma stands outside
 * the chain. The inactive a1 gives the searches something to skip or, when they are passed true,
 * to include.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual int Greet() const = 0;
};

class Alpha : public engine::Component, public IGreeter {
 public:
  int Greet() const override { return 1; }
};
class Beta : public Alpha {
 public:
  int Greet() const override { return 2; }
};
class Gamma : public engine::Component {};

class Lookup : public ::testing::Test {
 protected:
  // root(Alpha) -> a(Gamma) -> a1(Beta, inactive)
  //             -> b(Beta)
  void SetUp() override {
    root = &engine::CreateObject("root");
    root->AddComponent<Alpha>();
    a = &engine::CreateObject("a", &root->GetTransform());
    a->AddComponent<Gamma>();
    a1 = &engine::CreateObject("a1", &a->GetTransform());
    a1->AddComponent<Beta>();
    // With a1 inactive, one of the two Beta components drops out of default searches, so counts of
    // 1 and 2 tell the two modes apart.
    a1->SetActive(false);
    b = &engine::CreateObject("b", &root->GetTransform());
    b->AddComponent<Beta>();
    b->Tag("Player");
  }
  engine::TestPlayer player;
  engine::SceneObject *root, *a, *a1, *b;
};

TEST_F(Lookup, OnTheSameObjectByClassAndByInterface) {
  EXPECT_NE(root->GetComponent<Alpha>(), nullptr);
  auto* greeter = root->GetComponent<IGreeter>();
  auto* derived = b->GetComponent<Alpha>();
  ASSERT_TRUE(greeter && derived);
  EXPECT_EQ(greeter->Greet(), 1);
  EXPECT_EQ(derived->Greet(), 2);  // a derived class answers for its base
  EXPECT_EQ(root->GetComponent<Gamma>(), nullptr);
  EXPECT_EQ(b->GetComponents<engine::Component>().size(), 2u);  // the transform and Beta
}

TEST_F(Lookup, InParentsAndChildrenWithAndWithoutInactiveOnes) {
  EXPECT_EQ(a1->GetComponentInParent<Beta>(), nullptr);  // a1 is inactive: skipped by default
  EXPECT_EQ(a1->GetComponentInParent<Beta>(true), a1->GetComponent<Beta>());
  // The search goes on past a1, inactive as it is, to its active parent.
  EXPECT_EQ(a1->GetComponentInParent<Gamma>(), a->GetComponent<Gamma>());
  EXPECT_EQ(a->GetComponentInParent<Alpha>(), root->GetComponent<Alpha>());
  EXPECT_EQ(root->GetComponentsInChildren<Beta>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Beta>(true).size(), 2u);
  // The start object counts too: Alpha on root, Beta on a1 and Beta on b make 3.
  EXPECT_EQ(root->GetComponentsInChildren<IGreeter>(true).size(), 3u);
  EXPECT_EQ(root->GetComponentInChildren<Beta>(true), a1->GetComponent<Beta>());  // depth first
}

TEST_F(Lookup, InAllLoadedScenesByTypeNameAndTag) {
  EXPECT_EQ(engine::FindObjectsOfType<Beta>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Beta>(true).size(), 2u);
  EXPECT_EQ(engine::CurrentWorld().FindObject("b"), b);
  // Lookup by name passes over the inactive a1, but the path search from root below still reaches
  // it.
  EXPECT_EQ(engine::CurrentWorld().FindObject("a1"), nullptr);
  EXPECT_EQ(engine::CurrentWorld().FindObjectsWithTag("Player"), std::vector<engine::SceneObject*>{b});
  EXPECT_TRUE(b->CompareTag("Player"));
  EXPECT_EQ(root->GetTransform().Find("a/a1"), &a1->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("a/zz"), nullptr);
}

TEST_F(Lookup, ARefToAnInterfaceReadsAbsentOnceTheComponentIsGone) {
  engine::Ref<IGreeter> greeter = b->GetComponent<IGreeter>();
  engine::Ref<Alpha> alpha = b->GetComponent<Alpha>();
  EXPECT_EQ(alpha.As<Beta>()->Greet(), 2);
  EXPECT_FALSE(alpha.As<Gamma>());
  // No step follows, so the references must read absent as soon as Destroy returns.
  engine::Destroy(*b);
  EXPECT_FALSE(greeter);
  EXPECT_FALSE(alpha);
  EXPECT_TRUE(alpha == nullptr);
}

TEST_F(Lookup, ComponentsAddedAtRunTimeAreFoundAndStarted) {
  // The first frame is over before the component is added; it can be found at once, but starts in
  // the next step.
  player.Step();
  auto& late = a->AddComponent<Beta>();
  EXPECT_EQ(a->GetComponent<IGreeter>(), &late);
  EXPECT_FALSE(late.Started());
  player.Step();
  EXPECT_TRUE(late.Started());
}

}  // namespace
