#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SnapScrollList.h"

using engine::Vector2;
using ui_test::EventRecorder;
using ui_test::Lines;

namespace {

// A 200 x 200 viewport at (500, 250) (screen y 150..350) with a 200 x 1000 content column hanging
// from its top edge, scrolling vertically.
class ScrollRectTest : public ui_test::WidgetFixture {
 protected:
  ScrollRectTest() {
    view_ = &Panel("view", nullptr, {500, 250}, {200, 200});
    content_ = &Rect("content", view_, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll_ = &view_->GetSceneObject().AddComponent<engine::ScrollRect>([&](engine::ScrollRect& s) {
      s.Content(content_);
      s.Horizontal(false);
    });
    player_.Step();
  }

  float Y() const { return content_->AnchoredPosition().y; }

  engine::RectTransform* view_;
  engine::RectTransform* content_;
  engine::ScrollRect* scroll_;
};

TEST_F(ScrollRectTest, ContentPulledPastAnEdgeResistsAndSpringsBack) {
  pointer_->Press({500, 200});
  for (int i = 1; i <= 10; ++i) pointer_->MoveTo({500, 200 - 10.0f * static_cast<float>(i)});
  ASSERT_TRUE(player_.StepUntil([&] { return pointer_->Pending() == 0; }, 100));
  // Pulled 100 units down past the top: it moved less than the finger.
  EXPECT_LT(Y(), -10);
  EXPECT_GT(Y(), -100);
  pointer_->Release();
  // It lands exactly on the edge, in well under a second.
  ASSERT_TRUE(player_.StepUntil([&] { return std::fabs(Y()) < 0.001f; }, 40));
  float landed = Y();
  player_.Step(5);
  EXPECT_EQ(Y(), landed);
  EXPECT_EQ(scroll_->Velocity(), (Vector2{}));
}

TEST_F(ScrollRectTest, AFlingGlidesSlowingDownAndClampedMovementStopsAtTheEnd) {
  scroll_->MovementType(engine::ScrollMovementType::Clamped);
  Drag({500, 160}, {500, 340}, 3);  // 60 units a frame upwards
  float afterRelease = Y();
  player_.Step(10);
  float glided = Y() - afterRelease;
  EXPECT_GT(glided, 50);  // it went on after the finger lifted
  ASSERT_TRUE(player_.StepUntil([&] { return scroll_->Velocity() == Vector2{}; }, 600));
  EXPECT_LE(Y(), 800);  // 1000 of content in a 200 view: 800 is the end
  // A long fling stops exactly at the end.
  for (int i = 0; i < 5; ++i) Drag({500, 160}, {500, 340}, 2);
  ASSERT_TRUE(player_.StepUntil([&] { return scroll_->Velocity() == Vector2{}; }, 600));
  EXPECT_FLOAT_EQ(Y(), 800);
  EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ThePressOfAFingerStopsTheGlide) {
  Drag({500, 160}, {500, 340}, 3);
  pointer_->Press({500, 250});
  RunPointer();
  float held = Y();
  player_.Step(10);
  EXPECT_FLOAT_EQ(Y(), held);
}

TEST_F(ScrollRectTest, NormalizedPositionWheelAndScrollbarMoveTheSameContent) {
  scroll_->MovementType(engine::ScrollMovementType::Clamped);
  scroll_->onValueChanged.AddListener([&](Vector2 p) { recorder_->Float(p.y); });
  EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 1);  // the top is in view
  scroll_->VerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Y(), 400);
  pointer_->MoveTo({500, 250});
  pointer_->Scroll({0, 100});  // turned away: shows what is above
  RunPointer();
  EXPECT_FLOAT_EQ(Y(), 300);
  EXPECT_EQ(Recorded().back(), "float:0.625");

  auto& barRect = Panel("bar", nullptr, {650, 250}, {20, 200});
  auto& handle = Rect("handle", &barRect, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& bar = barRect.GetSceneObject().AddComponent<engine::Scrollbar>([&](engine::Scrollbar& b) {
    b.HandleRect(&handle);
    b.Direction(engine::SliderDirection::BottomToTop);
  });
  scroll_->VerticalScrollbar(&bar);
  player_.Step();
  EXPECT_FLOAT_EQ(bar.Size(), 0.2f);  // 200 of 1000 in view
  EXPECT_FLOAT_EQ(bar.Value(), 0.625f);
  bar.Value(1);
  EXPECT_FLOAT_EQ(Y(), 0);
  // Dragging the handle (now at the top, y 310..350) 80 units down moves half the way.
  Drag({650, 330}, {650, 250}, 4);
  EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
  EXPECT_FLOAT_EQ(Y(), 400);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewSpringsBackToItsPivotEdge) {
  content_->SizeDelta({0, 100});
  Drag({500, 200}, {500, 300}, 5);
  EXPECT_GT(Y(), 10);
  ASSERT_TRUE(player_.StepUntil([&] { return std::fabs(Y()) < 0.01f; }, 120));
}

// Ten 100-unit items in a row under a 100 x 100 viewport at (500, 250); the content is padded by
// the view's half width on each side (so the first and last items can be centred) and item i sits
// centred when the content's x is -100 i.
class SnapScrollListTest : public ui_test::WidgetFixture {
 protected:
  SnapScrollListTest() {
    view_ = &Panel("view", nullptr, {500, 250}, {100, 100});
    content_ = &Rect("content", view_, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1100, 0});
    for (int i = 0; i < 10; ++i)
      Rect("item" + std::to_string(i), content_, {0, 0}, {0, 1}, {0.5f, 0.5f}, {100 + 100 * static_cast<float>(i), 0},
           {100, 0});
    view_->GetSceneObject().AddComponent<engine::ScrollRect>([&](engine::ScrollRect& s) {
      s.Content(content_);
      s.Vertical(false);
    });
    list_ = &view_->GetSceneObject().AddComponent<engine::SnapScrollList>([&](engine::SnapScrollList& l) {
      l.onSelectionChanged.AddPersistentListener(*recorder_, &EventRecorder::Selected);
    });
    // Item 0 centred: the content starts 50 units left of the view.
    content_->AnchoredPosition({-50, 0});
    player_.Step();
  }

  float X() const { return content_->AnchoredPosition().x; }
  bool Settled() const { return !list_->IsSettling() && !pointer_->Pending(); }

  engine::RectTransform* view_;
  engine::RectTransform* content_;
  engine::SnapScrollList* list_;
};

TEST_F(SnapScrollListTest, AFlingSettlesOnALaterItemWithTheItemCentred) {
  Drag({540, 250}, {460, 250}, 2);  // 40 units a frame to the left: a fling
  ASSERT_TRUE(player_.StepUntil([&] { return Settled(); }, 300));
  int index = list_->CurrentIndex();
  EXPECT_GE(index, 2);  // beyond the 80 units the finger moved
  EXPECT_FLOAT_EQ(X(), -50 - 100 * static_cast<float>(index));
  EXPECT_EQ(list_->CurrentObject()->Name(), "item" + std::to_string(index));
  EXPECT_EQ(Recorded().back(), "selected:item" + std::to_string(index));
  player_.Step(30);  // at rest it stays
  EXPECT_FLOAT_EQ(X(), -50 - 100 * static_cast<float>(index));
}

TEST_F(SnapScrollListTest, ASlowReleaseSettlesOnTheNearestItemAndAShortFlingStillMovesOne) {
  pointer_->Press({500, 250});
  for (int i = 1; i <= 30; ++i) pointer_->MoveTo({500 - 2.0f * static_cast<float>(i), 250});
  for (int i = 0; i < 20; ++i) pointer_->MoveTo({440, 250});  // held still: the speed dies down
  pointer_->Release();
  RunPointer();
  ASSERT_TRUE(player_.StepUntil([&] { return Settled(); }, 300));
  EXPECT_EQ(list_->CurrentIndex(), 1);  // 60 units is nearer item 1 than item 0
  EXPECT_FLOAT_EQ(X(), -150);
  // Without inertia the glide goes nowhere, but a quick flick still moves on by one item.
  view_->GetSceneObject().GetComponent<engine::ScrollRect>()->Inertia(false);
  list_->FlingSpeed(200);
  pointer_->Press({500, 250});
  pointer_->MoveTo({490, 250});  // the drag begins
  pointer_->MoveTo({460, 250});  // 30 units in a frame
  pointer_->Release();
  RunPointer();
  ASSERT_TRUE(player_.StepUntil([&] { return Settled(); }, 300));
  EXPECT_EQ(list_->CurrentIndex(), 2);
  EXPECT_FLOAT_EQ(X(), -250);
}

TEST_F(SnapScrollListTest, ScrollToMovesAtOnceOrAnimatedAndTheIndexIsCurrentAtOnce) {
  list_->ScrollTo(4, true);
  EXPECT_FLOAT_EQ(X(), -450);
  EXPECT_EQ(list_->CurrentIndex(), 4);
  list_->ScrollTo(7);
  EXPECT_EQ(list_->CurrentIndex(), 7);
  player_.Step(2);
  EXPECT_LT(X(), -450);
  EXPECT_GT(X(), -750);
  ASSERT_TRUE(player_.StepUntil([&] { return Settled(); }, 60));
  EXPECT_FLOAT_EQ(X(), -750);
  list_->ScrollTo(99, true);  // clamped to the last item
  list_->ScrollTo(9, true);   // no change: nothing raised
  EXPECT_EQ(Recorded(), (Lines{"selected:item4", "selected:item7", "selected:item9"}));
}

}  // namespace
