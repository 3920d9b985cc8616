/*
 * Checks how a rect's size and position follow from its anchors, pivot, anchored position and size
 * delta, and how these values react to resizing, moving, reparenting and copying. Most expected
 * numbers come from a 400 x 200 parent and can be worked out by hand. Rects are read right after a
 * change without stepping a frame, so the tests also require that a getter reflects the latest
 * values of the ancestors.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class RectTransformTest : public ui_test::UiFixture {};

// The table fills this by position, inputs first and expected values after them, so reordering the
// fields would change the meaning of the rows without a compile error where types match.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  // Expected: the rect's size, its lower-left corner and the pivot in parent space.
  Vector2 size, lowerLeftInParent, localPosition;
};

// The parent is 400 x 200 with its pivot in the middle, so its rect spans (-200, -100) to (200, 100).
TEST_F(RectTransformTest, ChildRectsFollowTheirAnchorsPivotAndOffsets) {
  // One case a line pair, read as a table.
  // clang-format off
  const LayoutCase cases[] = {
      {"point anchors at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
       {100, 50}, {-50, -25}, {0, 0}},
      {"point anchors at the lower-left corner, pivot at its own corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
       {100, 50}, {-190, -80}, {-190, -80}},
      {"point anchors at the upper-right corner, pivot at its own top right", {1, 1}, {1, 1}, {1, 1}, {-5, -5},
       {30, 40}, {30, 40}, {165, 55}, {195, 95}},
      {"stretched over the whole parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {400, 200}, {-200, -100}, {0, 0}},
      {"stretched with a margin of 10 on every side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
       {380, 180}, {-190, -90}, {0, 0}},
      {"stretched horizontally, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30},
       {400, 30}, {-200, 60}, {0, 90}},
      {"stretched over the left half with the pivot at its left edge", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0},
       {200, 200}, {-200, -100}, {-200, 0}},
  };
  // clang-format on
  auto& parent = Rect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  // The third row, traced: the upper-right anchor lies at (200, 100), the offset (-5, -5) puts the
  // pivot at (195, 95), and a 30 x 40 rect hanging from its own top right starts at (165, 55). The
  // rects of earlier rows stay under the parent as siblings and do not affect later ones.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& rt = Rect(c.what, &parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    engine::Rect r = rt.GetRect();
    EXPECT_FLOAT_EQ(r.width, c.size.x);
    EXPECT_FLOAT_EQ(r.height, c.size.y);
    EXPECT_FLOAT_EQ(rt.LocalPosition().x, c.localPosition.x);
    EXPECT_FLOAT_EQ(rt.LocalPosition().y, c.localPosition.y);
    // The rect's own x and y are measured from its pivot, so adding the local position turns its
    // lower-left corner into parent space.
    EXPECT_FLOAT_EQ(rt.LocalPosition().x + r.x, c.lowerLeftInParent.x);
    EXPECT_FLOAT_EQ(rt.LocalPosition().y + r.y, c.lowerLeftInParent.y);
  }
}

TEST_F(RectTransformTest, NestedStretchedRectsFollowAResizedAncestor) {
  auto& root = Rect("root", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200});
  auto& middle = Rect("middle", &root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  // The root spans 400 x 200 from the origin and the middle 360 x 160 from (20, 20). The leaf
  // takes the right half and lower half of that, 180 x 80 with its corner at (200, 20).
  auto& leaf = Rect("leaf", &middle, {0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0});
  EXPECT_FLOAT_EQ(leaf.GetRect().width, 180);
  EXPECT_FLOAT_EQ(leaf.GetRect().height, 80);
  EXPECT_FLOAT_EQ(leaf.Position().x, 200);  // middle spans x 20..380, its centre is 200
  EXPECT_FLOAT_EQ(leaf.Position().y, 20);

  // The margin of 20 on each side stays fixed while the rest grows: the middle becomes 760 x 360,
  // so the leaf is 380 x 180 and starts at 20 + 380 = 400.
  root.SizeDelta({800, 400});
  EXPECT_FLOAT_EQ(middle.GetRect().width, 760);
  EXPECT_FLOAT_EQ(leaf.GetRect().width, 380);
  EXPECT_FLOAT_EQ(leaf.GetRect().height, 180);
  EXPECT_FLOAT_EQ(leaf.Position().x, 400);
  EXPECT_FLOAT_EQ(leaf.Position().y, 20);

  // Moving the pivot of the root moves its rect and with it every descendant.
  root.Pivot({0.5f, 0.5f});
  // The root's anchored position stays at zero, so centring its pivot shifts its span from 0..800
  // to -400..400 along x and from 0..400 to -200..200 along y. The leaf moves by the same (-400,
  // -200).
  EXPECT_FLOAT_EQ(leaf.Position().x, 0);
  EXPECT_FLOAT_EQ(leaf.Position().y, -180);
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  auto& parent = Rect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& rt = Rect("child", &parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt.OffsetMin({10, 20});
  // Moving the lower-left corner changes both size and anchored position inside the rect, so the
  // opposite offset is read back to show it did not drift.
  EXPECT_EQ(rt.OffsetMax(), Vector2(0, 0));
  rt.OffsetMax({-30, -40});
  EXPECT_EQ(rt.OffsetMin(), Vector2(10, 20));
  // The offsets cut 10 and 30 from the width of 400, and 20 and 40 from the height of 200.
  EXPECT_FLOAT_EQ(rt.GetRect().width, 360);
  EXPECT_FLOAT_EQ(rt.GetRect().height, 140);
  auto corners = rt.GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right, so x runs from -200 + 10 to 200 - 30.
  EXPECT_FLOAT_EQ(corners[0].x, -190);
  EXPECT_FLOAT_EQ(corners[0].y, -80);
  EXPECT_FLOAT_EQ(corners[2].x, 170);
  EXPECT_FLOAT_EQ(corners[2].y, 60);
}

TEST_F(RectTransformTest, SettingThePositionMovesTheAnchoredPosition) {
  auto& parent = Rect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {400, 200});
  auto& rt = Rect("child", &parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {20, 20});
  rt.Position({150, 120, 0});
  EXPECT_FLOAT_EQ(rt.AnchoredPosition().x, 250);  // the lower-left anchor lies at world (-100, 0)
  EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, 120);
  rt.LocalPosition({0, 0, 5});
  // Local zero is the parent's pivot at its centre, which lies (200, 100) from the lower-left
  // anchor. The depth of 5 has no place in the anchored position and is kept in the local one.
  EXPECT_EQ(rt.AnchoredPosition(), Vector2(200, 100));
  EXPECT_FLOAT_EQ(rt.LocalPosition().z, 5);
  // Rotation and scale leave the anchored position alone.
  rt.LocalEulerAngles({0, 0, 90});
  rt.LocalScale({2, 2, 1});
  EXPECT_EQ(rt.AnchoredPosition(), Vector2(200, 100));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionOrTheAnchoredPositionAsAsked) {
  auto& a = Rect("a", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& b = Rect("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, {100, 100});
  // The scale makes a unit under b two world units, so keeping the world position has to convert
  // both offset and scale.
  b.LocalScale({2, 2, 1});
  auto& child = Rect("child", &a, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {20, 20});
  Vector3 world = child.Position();
  EXPECT_FLOAT_EQ(world.x, -190);

  child.SetParent(&b, true);
  EXPECT_FLOAT_EQ(child.Position().x, world.x);
  EXPECT_FLOAT_EQ(child.Position().y, world.y);
  EXPECT_FLOAT_EQ(child.LossyScale().x, 1);
  // The child's anchor is b's lower-left corner, which is also b's pivot at (300, 300). The world
  // distance of -490 along x is halved by b's scale to -245, and the child's own scale becomes 0.5
  // to stay at 1 in the world.
  EXPECT_FLOAT_EQ(child.AnchoredPosition().x, (-190 - 300) / 2.0f);

  child.SetParent(&a, false);
  // The local values are kept: the anchored position the child had under b, now under a.
  EXPECT_FLOAT_EQ(child.AnchoredPosition().x, -245);
  EXPECT_FLOAT_EQ(child.LocalPosition().x, -200 - 245);
  // The scale taken on under b is a local value as well, so it stays at 0.5 and the child now
  // looks half as large.
  EXPECT_FLOAT_EQ(child.LocalScale().x, 0.5f);
}

TEST_F(RectTransformTest, SiblingOrderCanBeReadAndChanged) {
  auto& parent = Rect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& a = Rect("a", &parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  auto& b = Rect("b", &parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  auto& c = Rect("c", &parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  EXPECT_EQ(c.GetSiblingIndex(), 2);
  c.SetAsFirstSibling();
  a.SetAsLastSibling();
  // From a, b, c the first call gives c, a, b and the second c, b, a.
  EXPECT_EQ(parent.GetChild(0), &c);
  EXPECT_EQ(parent.GetChild(1), &b);
  EXPECT_EQ(parent.GetChild(2), &a);
  b.SetSiblingIndex(0);
  EXPECT_EQ(b.GetSiblingIndex(), 0);
  // Order among siblings has no bearing on placement, so the anchored position is as it was
  // created.
  EXPECT_EQ(a.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, CopiesKeepTheirRectFields) {
  auto& parent = Rect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& rt = Rect("panel", &parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 30});
  rt.LocalScale({1.5f, 1.5f, 1});
  // The copy gets the same parent because its width stretches with it (400 - 20 = 380). Under
  // another parent its rect and world position could differ even with equal fields.
  auto& copy = engine::CurrentWorld().Instantiate(rt.GetSceneObject(), &parent);
  auto* crt = copy.GetRectTransform();
  // Stops the test here if the copy has no rect transform, since the checks below dereference the
  // pointer.
  ASSERT_NE(crt, nullptr);
  EXPECT_EQ(crt->AnchorMin(), rt.AnchorMin());
  EXPECT_EQ(crt->AnchorMax(), rt.AnchorMax());
  EXPECT_EQ(crt->Pivot(), rt.Pivot());
  EXPECT_EQ(crt->AnchoredPosition(), rt.AnchoredPosition());
  EXPECT_EQ(crt->SizeDelta(), rt.SizeDelta());
  EXPECT_EQ(crt->GetRect(), rt.GetRect());
  EXPECT_EQ(crt->Position(), rt.Position());
  EXPECT_FLOAT_EQ(crt->LocalScale().x, 1.5f);
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsGivesTheAskedSizeOnAStretchedAxis) {
  auto& parent = Rect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& rt = Rect("child", &parent, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Axis 0 is the width and axis 1 the height.
  rt.SetSizeWithCurrentAnchors(0, 50);
  rt.SetSizeWithCurrentAnchors(1, 60);
  EXPECT_FLOAT_EQ(rt.GetRect().width, 50);
  EXPECT_FLOAT_EQ(rt.GetRect().height, 60);
  // The anchors span 200 on both axes, half the parent's width and its whole height, so the size
  // delta must be 50 - 200 = -150 and 60 - 200 = -140.
  EXPECT_EQ(rt.SizeDelta(), Vector2(-150, -140));
}

}  // namespace
