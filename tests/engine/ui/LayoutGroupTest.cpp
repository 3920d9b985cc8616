/*
 * Lays out small groups of children and compares where they end up with places worked out by hand.
 * Group builds a canvas with a 300 x 100 group and its children, the test adds a layout component
 * to it, and Layout steps one frame and measures the children from the group's top left corner.
 * Tests that loop over cases destroy the canvas after each one, since Group creates a new one
 * every time. The cases cover rows, columns, grids and the two size fitters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::ChildAlignment;
using engine::RectTransform;

namespace {

// A child's place in its parent: x from the parent's left edge, y down from its top edge.
struct Placed {
  float x, y, w, h;
  // The tolerance of 0.01 lets the tables use rounded values, such as 42.86 for 42.857.
  bool operator==(const Placed& o) const {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    return near(x, o.x) && near(y, o.y) && near(w, o.w) && near(h, o.h);
  }
};

// Lets a failed comparison print the rectangles as numbers.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{" << p.x << ", " << p.y << ", " << p.w << ", " << p.h << "}";
}

class LayoutGroupTest : public ui_test::UiFixture {
 protected:
  // A 300 x 100 group in the middle of the canvas with children of the given preferred sizes
  // (minimum half of that, flexible as given).
  RectTransform& Group(std::vector<engine::Vector2> preferred, std::vector<float> flexible = {}) {
    auto& canvas = MakeCanvas("canvas");
    group_ = &Rect("group", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    // Drops pointers to the children of an earlier call, which a looping test has destroyed by
    // now.
    children_.clear();
    for (size_t i = 0; i < preferred.size(); ++i) {
      auto& child =
          Rect("child" + std::to_string(i), group_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
      child.GetSceneObject().AddComponent<engine::LayoutElement>([&](engine::LayoutElement& e) {
        e.PreferredWidth(preferred[i].x);
        e.PreferredHeight(preferred[i].y);
        e.MinWidth(preferred[i].x / 2);
        e.MinHeight(preferred[i].y / 2);
        // The list may be shorter than the list of sizes; children beyond its end keep the
        // element's default flexible width.
        if (i < flexible.size()) e.FlexibleWidth(flexible[i]);
      });
      children_.push_back(&child);
    }
    return *group_;
  }

  std::vector<Placed> Layout() {
    player_.Step();  // the layout pass of phase 7
    std::vector<Placed> out;
    // As used here, corner 0 is the bottom left, 1 the top left and 2 the top right. World y grows
    // upwards, so the child's top is subtracted from the group's to get a distance downwards.
    auto g = group_->GetWorldCorners();
    for (RectTransform* c : children_) {
      auto k = c->GetWorldCorners();
      out.push_back({k[1].x - g[1].x, g[1].y - k[1].y, k[2].x - k[1].x, k[1].y - k[0].y});
    }
    return out;
  }

  RectTransform* group_ = nullptr;
  std::vector<RectTransform*> children_;
};

struct RowCase {
  const char* name;
  bool controlWidth, controlHeight, expandWidth, expandHeight;
  ChildAlignment alignment;
  std::vector<float> flexible;
  std::vector<Placed> expected;
};

TEST_F(LayoutGroupTest, AHorizontalGroupPlacesItsChildrenByTheirSizesAndItsSettings) {
  // Padding 10 all round and spacing 5: 280 x 80 inside; preferred widths 50 and 100 leave 125 over.
  const RowCase cases[] = {
      {"sizes and expansion",
       true,
       true,
       true,
       true,
       ChildAlignment::UpperLeft,
       {},
       {{10, 10, 112.5f, 80}, {127.5f, 10, 162.5f, 80}}},
      {"preferred sizes, centred",
       true,
       true,
       false,
       false,
       ChildAlignment::MiddleCenter,
       {},
       {{72.5f, 35, 50, 30}, {127.5f, 30, 100, 40}}},
      {"flexible share",
       true,
       true,
       false,
       false,
       ChildAlignment::LowerRight,
       {1, 3},
       {{10, 60, 81.25f, 30}, {96.25f, 50, 193.75f, 40}}},
      {"positions only",
       false,
       false,
       false,
       false,
       ChildAlignment::LowerRight,
       {},
       {{265, 80, 10, 10}, {280, 80, 10, 10}}},
  };
  for (const auto& c : cases) {
    Group({{50, 30}, {100, 40}}, c.flexible);
    group_->GetSceneObject().AddComponent<engine::HorizontalLayoutGroup>([&](engine::HorizontalLayoutGroup& h) {
      h.Padding({10, 10, 10, 10});
      h.Spacing(5);
      h.ChildControlWidth(c.controlWidth);
      h.ChildControlHeight(c.controlHeight);
      h.ChildForceExpandWidth(c.expandWidth);
      h.ChildForceExpandHeight(c.expandHeight);
      h.ChildAlignment(c.alignment);
    });
    EXPECT_EQ(Layout(), c.expected) << c.name;
    // Destroys the canvas, the group's parent, and with it the group and its children, so the next
    // case starts without them.
    engine::Destroy(group_->GetSceneObject().GetTransform().Parent()->GetSceneObject());
  }
}

TEST_F(LayoutGroupTest, AVerticalGroupTooSmallForItsChildrenShrinksThemTowardsTheirMinimum) {
  // Preferred heights 60 + 80 in a 100-high column: between the minimums (30 + 40) and the preferred.
  Group({{50, 60}, {100, 80}});
  group_->GetSceneObject().AddComponent<engine::VerticalLayoutGroup>(
      [](engine::VerticalLayoutGroup& v) { v.ChildForceExpandWidth(false); });
  // The minimums take 70 of the 100, and the other 30 cover 30 / 70 of the way to the preferred
  // sizes: 30 + 30 * 3/7 = 42.86 and 40 + 40 * 3/7 = 57.14. Widths stay as preferred because
  // expansion is off.
  EXPECT_EQ(Layout(), (std::vector<Placed>{{0, 0, 50, 42.86f}, {0, 42.86f, 100, 57.14f}}));
}

TEST_F(LayoutGroupTest, AGridFillsFromItsStartCornerAlongItsStartAxis) {
  Group({{1, 1}, {1, 1}, {1, 1}});
  auto& grid = group_->GetSceneObject().AddComponent<engine::GridLayoutGroup>([](engine::GridLayoutGroup& g) {
    g.CellSize({40, 30});
    g.Spacing({10, 5});
    g.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    g.ConstraintCount(2);
  });
  // The cell size overrules the children's preferred 1 x 1. Columns start every 40 + 10 = 50 and
  // rows every 30 + 5 = 35, so the third child opens the second row.
  EXPECT_EQ(Layout(), (std::vector<Placed>{{0, 0, 40, 30}, {50, 0, 40, 30}, {0, 35, 40, 30}}));
  grid.StartCorner(engine::GridLayoutGroup::Corner::LowerRight);
  grid.StartAxis(engine::GridLayoutGroup::Axis::Vertical);
  grid.ChildAlignment(ChildAlignment::MiddleCenter);
  // Two columns of up to two cells, filled upwards from the right, the block centred: 90 x 65.
  EXPECT_EQ(Layout(), (std::vector<Placed>{{155, 52.5f, 40, 30}, {155, 17.5f, 40, 30}, {105, 52.5f, 40, 30}}));
  EXPECT_FLOAT_EQ(grid.PreferredHeight(), 65);
}

TEST_F(LayoutGroupTest, AContentSizeFitterSizesAGroupToWhatItsChildrenNeedBeforeTheyArePlaced) {
  Group({{50, 30}, {100, 40}});
  // The fitter is added after the group: the group still places the children in the fitted rect.
  group_->GetSceneObject().AddComponent<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& v) {
    v.Padding({5, 5, 5, 5});
    v.Spacing(10);
    v.ChildForceExpandHeight(false);
  });
  group_->GetSceneObject().AddComponent<engine::ContentSizeFitter>([](engine::ContentSizeFitter& f) {
    f.HorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    f.VerticalFit(engine::ContentSizeFitter::FitMode::MinSize);
  });
  // The width is the widest child plus padding, 100 + 10 = 110. The height is the minimums 15 + 20
  // plus spacing 10 and padding 10, which is 55. That leaves the children exactly their minimum
  // heights, with the second at 5 + 15 + 10 = 30.
  EXPECT_EQ(Layout(), (std::vector<Placed>{{5, 5, 100, 15}, {5, 30, 100, 20}}));
  EXPECT_FLOAT_EQ(group_->GetRect().width, 110);
  EXPECT_FLOAT_EQ(group_->GetRect().height, 55);
}

struct AspectCase {
  engine::AspectRatioFitter::AspectMode mode;
  float ratio;
  Placed expected;
};

TEST_F(LayoutGroupTest, AnAspectRatioFitterKeepsItsRatioFromItsOwnSideOrItsParent) {
  using Mode = engine::AspectRatioFitter::AspectMode;
  // The child stays centred in the 300 x 100 group. At ratio 1, fitting inside gives 100 x 100,
  // while enveloping takes the full width, 300 x 300, and so starts at (100 - 300) / 2 = -100. The
  // ratio -5 becomes 0.001, so the width is 100 * 0.001 = 0.1.
  const AspectCase cases[] = {
      {Mode::WidthControlsHeight, 2, {100, 25, 100, 50}},
      {Mode::HeightControlsWidth, 0.5f, {137.5f, 25, 25, 50}},  // from the child's own 50
      {Mode::FitInParent, 1, {100, 0, 100, 100}},
      {Mode::EnvelopeParent, 1, {0, -100, 300, 300}},
      {Mode::FitInParent, -5, {149.95f, 0, 0.1f, 100}},  // a ratio below 0.001 is clamped
  };
  for (const auto& c : cases) {
    Group({});
    auto& child = Rect("child", group_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // The child is made by hand, without a layout element, so it must be listed here for Layout to
    // measure it.
    children_ = {&child};
    child.GetSceneObject().AddComponent<engine::AspectRatioFitter>([&](engine::AspectRatioFitter& f) {
      f.Mode(c.mode);
      f.AspectRatio(c.ratio);
    });
    EXPECT_EQ(Layout().front(), c.expected) << static_cast<int>(c.mode);
    engine::Destroy(group_->GetSceneObject().GetTransform().Parent()->GetSceneObject());
  }
}

}  // namespace
