/*
 * Checks transform arithmetic, parenting and sibling order on small hierarchies built in each
 * test. Apart from the player that the fixture supplies, the tests share no state, and none of
 * them steps a frame: changes to a transform must show at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace {

// Compares with a tolerance, since rotations leave small rounding errors in the components.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public ::testing::Test {
 protected:
  engine::TestPlayer player;
};

TEST_F(Transforms, WorldValuesComposeThroughParents) {
  auto& parent = engine::CreateObject("p").GetTransform();
  auto& child = engine::CreateObject("c", &parent).GetTransform();
  parent.LocalPosition({10, 0, 0});
  parent.LocalRotation(engine::Quaternion::Euler(0, 0, 90));
  parent.LocalScale({2, 2, 2});
  child.LocalPosition({1, 0, 0});
  // Scale, then rotate, then move: (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0).
  ExpectNear(child.Position(), {10, 2, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.EulerAngles(), {0, 0, 90});
  child.Position({10, 4, 0});
  // The same path backwards: (10,4,0) less the parent's position is (0,4,0), rotated back (4,0,0),
  // halved (2,0,0).
  ExpectNear(child.LocalPosition(), {2, 0, 0});
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST_F(Transforms, ReparentingKeepsWorldOrLocalValues) {
  auto& a = engine::CreateObject("a").GetTransform();
  auto& b = engine::CreateObject("b").GetTransform();
  auto& c = engine::CreateObject("c").GetTransform();
  a.LocalPosition({5, 5, 0});
  c.LocalPosition({1, 1, 0});
  // With true the world position stays, so the local one becomes (1,1,0) - (5,5,0) = (-4,-4,0);
  // with false, below, the local one stays.
  c.SetParent(&a, true);
  ExpectNear(c.Position(), {1, 1, 0});
  ExpectNear(c.LocalPosition(), {-4, -4, 0});
  c.SetParent(&b, false);
  ExpectNear(c.LocalPosition(), {-4, -4, 0});
  EXPECT_EQ(c.Parent(), &b);
  EXPECT_EQ(a.ChildCount(), 0u);
}

TEST_F(Transforms, SiblingOrderCanBeReadAndChanged) {
  auto& p = engine::CreateObject("p").GetTransform();
  auto& x = engine::CreateObject("x", &p).GetTransform();
  auto& y = engine::CreateObject("y", &p).GetTransform();
  auto& z = engine::CreateObject("z", &p).GetTransform();
  EXPECT_EQ(z.GetSiblingIndex(), 2);
  z.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &z);
  x.SetAsLastSibling();
  // The order goes from x y z to z x y and then to z y x.
  EXPECT_EQ(p.Children(), (std::vector<engine::Transform*>{&z, &y, &x}));
  // An index past the end is clamped to the last place, here 2.
  y.SetSiblingIndex(99);
  EXPECT_EQ(y.GetSiblingIndex(), 2);
}

TEST_F(Transforms, ACycleIsRefused) {
  auto& a = engine::CreateObject("a").GetTransform();
  auto& b = engine::CreateObject("b", &a).GetTransform();
  testing_support::LogWatcher log;
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_TRUE(log.HasError("descendant"));
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDisablesTheChild) {
  class Flag : public engine::Component {
   public:
    bool enabled = false;

   protected:
    void OnEnable() override { enabled = true; }
    void OnDisable() override { enabled = false; }
  };
  auto& off = engine::CreateObject("off");
  off.SetActive(false);
  auto& c = engine::CreateObject("c");
  auto& flag = c.AddComponent<Flag>();
  EXPECT_TRUE(flag.enabled);
  // The child's own active flag is not touched; the inactive parent alone makes OnDisable run,
  // within this call.
  c.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(flag.enabled);
}

}  // namespace
