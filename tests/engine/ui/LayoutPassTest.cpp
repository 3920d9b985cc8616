#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/LayoutElement.h"

// The layout pass runs layout components only where something changed since the last pass; these
// tests hold which changes must bring a rect's components (and its parent's) back.

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct CountingLayout : engine::Component, engine::ICanvasLayout {
  void OnCanvasLayout() override { Calls().push_back(Name()); }
};

// Places its first child 10 units further right each time its own width changes.
struct FollowingLayout : engine::Component, engine::ICanvasLayout {
  void OnCanvasLayout() override {
    Calls().push_back(Name());
    auto& rt = static_cast<engine::RectTransform&>(GetTransform());
    if (rt.ChildCount() == 0) return;
    auto* child = rt.GetChild(0)->AsRectTransform();
    child->AnchoredPosition({rt.GetRect().width / 10, 0});
  }
};

class LayoutPass : public ui_test::UiFixture {
 protected:
  void SetUp() override { Calls().clear(); }

  // canvas > panel > (left > leaf, right), each with a counting layout component.
  void BuildTree() {
    canvas_ = &MakeCanvas("canvas");
    panel_ = &Rect("panel", canvas_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    left_ = &Rect("left", panel_, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    leaf_ = &Rect("leaf", left_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    right_ = &Rect("right", panel_, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (engine::RectTransform* rt : {panel_, left_, leaf_, right_})
      rt->GetSceneObject().AddComponent<CountingLayout>();
  }
  std::vector<std::string> StepAndTakeCalls() {
    player_.Step();
    return std::exchange(Calls(), {});
  }

  engine::RectTransform* canvas_ = nullptr;
  engine::RectTransform* panel_ = nullptr;
  engine::RectTransform* left_ = nullptr;
  engine::RectTransform* leaf_ = nullptr;
  engine::RectTransform* right_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(LayoutPass, AnUnchangedCanvasRunsNoLayoutComponentsAfterTheFirstPass) {
  BuildTree();
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "left", "leaf", "right"}));
  EXPECT_EQ(StepAndTakeCalls(), Names{});
  EXPECT_EQ(StepAndTakeCalls(), Names{});
  // Forcing the canvases still runs everything.
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(std::exchange(Calls(), {}), (Names{"panel", "left", "leaf", "right"}));
}

TEST_F(LayoutPass, ARectMovedUnderACleanParentLaysOutItselfAndItsParentOnly) {
  BuildTree();
  StepAndTakeCalls();
  right_->AnchoredPosition({5, 0});
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right"}));
  // A resize reaches the stretching rects below it, which lay themselves out too.
  left_->SizeDelta({-20, 0});
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "left", "leaf"}));
  // Setting a value a rect already has changes nothing.
  right_->AnchoredPosition({5, 0});
  leaf_->SizeDelta({-10, -10});
  EXPECT_EQ(StepAndTakeCalls(), Names{});
  // A change the rects cannot see is announced.
  leaf_->MarkLayoutDirty();
  EXPECT_EQ(StepAndTakeCalls(), (Names{"left", "leaf"}));
}

TEST_F(LayoutPass, ChildrenAddedRemovedReorderedOrReactivatedLayOutTheirParentAgain) {
  BuildTree();
  StepAndTakeCalls();
  // The parent arranges its children; the children themselves did not change.
  right_->SetAsFirstSibling();
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel"}));
  left_->GetSceneObject().SetActive(false);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel"}));
  // Coming back, everything below the reactivated rect is laid out again.
  left_->GetSceneObject().SetActive(true);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "left", "leaf"}));
  auto& extra = Rect("extra", right_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right"}));
  engine::Destroy(extra.GetSceneObject());
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right"}));
  leaf_->SetParent(right_, false);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right", "leaf", "left"}));
}

TEST_F(LayoutPass, LayoutComponentsAddedEnabledOrDisabledAtRunTimeLayOutTheirRect) {
  BuildTree();
  StepAndTakeCalls();
  auto& late = right_->GetSceneObject().AddComponent<CountingLayout>();
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right", "right"}));
  late.Enabled(false);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right"}));
  late.Enabled(true);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right", "right"}));
  engine::Destroy(late);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "right"}));
}

TEST_F(LayoutPass, ANewScreenSizeLaysOutTheCanvasAndWhatStretchesWithIt) {
  BuildTree();
  StepAndTakeCalls();
  screen_->Resize(800, 500);
  player_.Step();
  const Names calls = std::exchange(Calls(), {});
  EXPECT_EQ(calls, (Names{"panel", "left", "leaf", "right"}));
  EXPECT_FLOAT_EQ(right_->GetRect().width, 400);
  EXPECT_EQ(StepAndTakeCalls(), Names{});
}

TEST_F(LayoutPass, WhatALayoutComponentMovesIsLaidOutInTheSamePassAndThenSettles) {
  canvas_ = &MakeCanvas("canvas");
  panel_ = &Rect("panel", canvas_, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  leaf_ = &Rect("leaf", panel_, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  panel_->GetSceneObject().AddComponent<FollowingLayout>();
  leaf_->GetSceneObject().AddComponent<CountingLayout>();
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "leaf"}));
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel"}));
  EXPECT_EQ(StepAndTakeCalls(), Names{});
  panel_->SizeDelta({200, 100});
  // The panel moves its child, whose layout runs in the same pass; the move marks the panel again,
  // which runs once more in the next pass, finds nothing to move, and the tree is quiet after it.
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel", "leaf"}));
  EXPECT_FLOAT_EQ(leaf_->AnchoredPosition().x, 20);
  EXPECT_EQ(StepAndTakeCalls(), (Names{"panel"}));
  EXPECT_EQ(StepAndTakeCalls(), Names{});
}

TEST_F(LayoutPass, ALayoutSettingOrPreferredSizeChangedAtRunTimeArrangesTheGroupAgain) {
  canvas_ = &MakeCanvas("canvas");
  panel_ = &Rect("group", canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
  auto& group = panel_->GetSceneObject().AddComponent<engine::HorizontalLayoutGroup>([](auto& g) {
    g.ChildControlWidth(true);
    g.ChildForceExpandWidth(false);
  });
  std::vector<engine::LayoutElement*> elements;
  for (const char* name : {"a", "b"}) {
    auto& child = Rect(name, panel_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    elements.push_back(&child.GetSceneObject().AddComponent<engine::LayoutElement>(
        [](engine::LayoutElement& e) { e.PreferredWidth(50); }));
  }
  auto* b = panel_->GetChild(1)->AsRectTransform();
  player_.Step();
  EXPECT_FLOAT_EQ(b->GetRect().width, 50);
  // Neither rect changed: the element's new preferred width alone must bring the group back.
  elements[1]->PreferredWidth(80);
  player_.Step();
  EXPECT_FLOAT_EQ(b->GetRect().width, 80);
  group.Spacing(20);
  const float before = b->Position().x;
  player_.Step();
  EXPECT_FLOAT_EQ(b->Position().x - before, 20);
}

}  // namespace
