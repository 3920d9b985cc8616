/*
 * Checks that creating a rect through a placement gives the same result as setting its fields by
 * hand, and that a placement can be applied to an existing rect. Each test makes its own player
 * first, because the rects are created in the current world.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector2;

TEST(RectPlacement, DefaultsToWhatANewRectTransformHas) {
  engine::TestPlayer player;
  // Created without any placement, this rect supplies the expected defaults, so the test holds no
  // copy of their values.
  RectTransform& fresh = *engine::CurrentWorld().CreateObject<RectTransform>("fresh").GetRectTransform();
  RectTransform& placed = engine::CreateRect("placed", nullptr);
  EXPECT_EQ(placed.AnchorMin(), fresh.AnchorMin());
  EXPECT_EQ(placed.AnchorMax(), fresh.AnchorMax());
  EXPECT_EQ(placed.Pivot(), fresh.Pivot());
  EXPECT_EQ(placed.AnchoredPosition(), fresh.AnchoredPosition());
  EXPECT_EQ(placed.SizeDelta(), fresh.SizeDelta());
  EXPECT_EQ(placed.Parent(), nullptr);
  EXPECT_EQ(placed.GetSceneObject().Name(), "placed");
}

TEST(RectPlacement, CreatesTheElementUnderItsParentWithEveryValueAndLaysItOut) {
  engine::TestPlayer player;
  RectTransform& parent = engine::CreateRect("parent", nullptr, {.sizeDelta = {400, 200}});
  // The values go by position: anchor min, anchor max, pivot, anchored position, size delta.
  RectTransform& child = engine::CreateRect("child", &parent, {{0, 0}, {1, 0}, {0, 0}, {10, 20}, {-40, 30}});
  EXPECT_EQ(child.Parent(), &parent);
  EXPECT_EQ(child.AnchorMin(), Vector2(0, 0));
  EXPECT_EQ(child.AnchorMax(), Vector2(1, 0));
  EXPECT_EQ(child.Pivot(), Vector2(0, 0));
  EXPECT_EQ(child.AnchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(child.SizeDelta(), Vector2(-40, 30));
  // Stretched along x over the 400-wide parent and shrunk by 40; 30 high at the bottom edge.
  EXPECT_FLOAT_EQ(child.GetRect().width, 360);
  EXPECT_FLOAT_EQ(child.GetRect().height, 30);
  // The parent's pivot is at its centre, so its lower-left corner, where the child is anchored,
  // lies at (-200, -100). Adding (10, 20) gives (-190, -80).
  EXPECT_FLOAT_EQ(child.LocalPosition().x, -200 + 10);
  EXPECT_FLOAT_EQ(child.LocalPosition().y, -100 + 20);
}

TEST(RectPlacement, PlacingAnExistingElementKeepsItsScaleAndParent) {
  engine::TestPlayer player;
  RectTransform& parent = engine::CreateRect("parent", nullptr);
  RectTransform& rect = engine::CreateRect("rect", &parent);
  // A scale other than 1 shows that applying a placement leaves it alone rather than resetting it.
  rect.LocalScale({2, 2, 2});
  engine::RectPlacement{.anchoredPosition = {5, 6}}.ApplyTo(rect);
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, 6));
  EXPECT_EQ(rect.LocalScale(), engine::Vector3(2, 2, 2));
  EXPECT_EQ(rect.Parent(), &parent);
}
