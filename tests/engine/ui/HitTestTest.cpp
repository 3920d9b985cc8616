/*
 * Builds one scene of two overlapping canvases and asks the event system which elements lie under
 * given points, front-most first. The scene puts graphics, groups and a mask at separate places,
 * so that a point picks out one rule at a time. Later tests switch parts off or reorder them and
 * ask again. The same scene also serves to check how group settings combine down the tree and how
 * a graphic gets its own material.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

using engine::Vector2;

namespace {

using Names = std::vector<std::string>;

// Screen 1000 x 500. Two canvases: the overlay (sorting order 1) holds one small graphic at the
// centre; the main canvas holds a background, a panel with a button, a non-blocking group, a mask.
class HitTestTest : public ui_test::UiFixture {
 protected:
  HitTestTest() {
    auto& es = engine::CurrentWorld().CreateObject("events");
    events_ = &es.AddComponent<engine::EventSystem>();

    auto& main = MakeCanvas("main");
    Graphic(Rect("background", &main, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    auto& panel = Graphic(Rect("panel", &main, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}));
    Graphic(Rect("button", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}));
    // This and the hidden object cover the centre, x 490..510, yet must be missing from the hits
    // there: one is no raycast target, the other is inactive.
    auto& decoration = Graphic(Rect("decoration", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}));
    decoration.GetSceneObject().GetComponent<engine::Graphic>()->RaycastTarget(false);
    auto& hidden = Graphic(Rect("hidden", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}));
    hidden.GetSceneObject().SetActive(false);

    // A group on the right that lets no hit through, except to a subgroup that ignores it.
    auto& group = Rect("group", &main, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 200});
    // The group covers x 800..1000 and y 150..350. The ghost fills it, while the island takes only
    // x 880..920 and y 230..270, so x = 830 tests the group without the island.
    group.GetSceneObject().AddComponent<engine::CanvasGroup>([](engine::CanvasGroup& g) {
      g.BlocksRaycasts(false);
      g.Alpha(0.5f);
    });
    Graphic(Rect("ghost", &group, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    auto& island = Rect("island", &group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    island.GetSceneObject().AddComponent<engine::CanvasGroup>([](engine::CanvasGroup& g) {
      g.IgnoreParentGroups(true);
      g.Alpha(0.8f);
    });
    Graphic(island);

    // A mask on the left, 100 x 100 at x 0..100, y 200..300, padded by 10 on its left side.
    auto& mask = Rect("mask", &main, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100});
    mask_ = &mask.GetSceneObject().AddComponent<engine::RectMask2D>([](engine::RectMask2D& m) {
      m.Padding({10, 0, 0, 0});
    });
    // Reaches from x 0 to 300, far beyond the mask's 100, so a point at x = 150 is inside the
    // graphic but outside the mask.
    Graphic(Rect("clipped", &mask, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 300}));

    auto& overlay = MakeCanvas("overlay", 1);
    Graphic(Rect("badge", &overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
  }

  // Hands back the rect it was given, so a call can wrap Rect and its result can still be used as
  // a parent.
  engine::RectTransform& Graphic(engine::RectTransform& rt) {
    rt.GetSceneObject().AddComponent<engine::Graphic>();
    return rt;
  }

  // Keeps the order of the hit list, since the tests compare front to back as well as membership.
  std::vector<std::string> HitNames(Vector2 point) const {
    std::vector<std::string> out;
    for (const auto& r : events_->HitTest(point)) out.push_back(r.gameObject->Name());
    return out;
  }

  engine::EventSystem* events_;
  engine::RectMask2D* mask_;
};

TEST_F(HitTestTest, AHitTestReturnsEveryElementUnderThePointFrontMostFirst) {
  struct Case {
    const char* what;
    Vector2 point;
    Names expected;
  };
  // The panel covers x 400..600 and y 150..350, the button x 475..525. So (420, 250) meets the
  // panel but not the button, and (400, 350) is the panel's top left corner, which shows that the
  // bounds are inclusive.
  const Case cases[] = {
      {"the centre: overlay canvas first, then children in front of parents",
       {500, 250},
       {"badge", "button", "panel", "background"}},
      {"inside the panel beside the button", {420, 250}, {"panel", "background"}},
      {"the panel's edge counts", {400, 350}, {"panel", "background"}},
      {"a group that blocks no raycasts hides its subtree", {830, 250}, {"background"}},
      {"a subgroup that ignores its parent groups takes hits again", {900, 250}, {"island", "background"}},
      {"inside the mask", {50, 250}, {"clipped", "background"}},
      {"in the mask's padding", {5, 250}, {"background"}},
      {"outside the mask, where the clipped graphic still reaches", {150, 250}, {"background"}},
      {"off the screen", {-20, 250}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HitNames(c.point), c.expected);
  }
}

// The changes build up: each expectation holds with the earlier parts still switched off, so the
// button stays missing from the last list.
TEST_F(HitTestTest, DisabledMasksGroupsAndGraphicsChangeWhatIsHit) {
  mask_->Enabled(false);
  EXPECT_EQ(HitNames({150, 250}), (Names{"clipped", "background"}));
  auto* group = engine::CurrentWorld().FindObject("group")->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group != nullptr);
  group->Enabled(false);
  // With its group disabled the ghost is hit again at a point where the group had hidden it.
  EXPECT_EQ(HitNames({830, 250}), (Names{"ghost", "background"}));
  engine::CurrentWorld().FindObject("button")->GetComponent<engine::Graphic>()->Enabled(false);
  EXPECT_EQ(HitNames({500, 250}), (Names{"badge", "panel", "background"}));
  engine::CurrentWorld().FindObject("overlay")->SetActive(false);
  EXPECT_EQ(HitNames({500, 250}), (Names{"panel", "background"}));
}

// A later sibling lies in front of an earlier one. The background was added first and so started
// behind the panel; moving the panel to first place swaps the two.
TEST_F(HitTestTest, SiblingOrderDecidesWhichElementIsInFront) {
  auto* panel = &engine::CurrentWorld().FindObject("panel")->GetTransform();
  panel->SetAsFirstSibling();  // now behind the background
  EXPECT_EQ(HitNames({420, 250}), (Names{"background", "panel"}));
}

TEST_F(HitTestTest, GroupAlphaAndInteractionCombineUpToAGroupThatIgnoresItsParents) {
  auto& island = *engine::CurrentWorld().FindObject("island");
  auto& ghost = *engine::CurrentWorld().FindObject("ghost");
  // The ghost has no group of its own and takes 0.5 from its parent. The island ignores parent
  // groups, so it keeps its own 0.8 rather than the product 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(ghost), 0.5f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(island), 0.8f);
  engine::SceneObject* holder = engine::CurrentWorld().FindObject("group");
  auto* group = holder ? holder->GetComponent<engine::CanvasGroup>() : nullptr;
  ASSERT_TRUE(group != nullptr);
  group->Interactable(false);
  EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(ghost));
  // The same cut applies to interaction: the outer group's setting stops at the island.
  EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(island));
}

TEST_F(HitTestTest, AGraphicsOwnMaterialIsACopyThatOthersDoNotSee) {
  auto shared = std::make_shared<engine::Material>("Glow");
  shared->SetFloat("_Intensity", 1);
  auto* a = engine::CurrentWorld().FindObject("panel")->GetComponent<engine::Graphic>();
  auto* b = engine::CurrentWorld().FindObject("button")->GetComponent<engine::Graphic>();
  a->SharedMaterial(shared);
  b->SharedMaterial(shared);
  // GetMaterial gives this graphic its own copy, so the write leaves the shared material at 1 and
  // the other graphic still holding the shared one.
  a->GetMaterial().SetFloat("_Intensity", 0.25f);
  EXPECT_FLOAT_EQ(a->GetMaterial().GetFloat("_Intensity"), 0.25f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Intensity"), 1);
  EXPECT_EQ(b->SharedMaterial(), shared);
  EXPECT_EQ(&a->GetMaterial(), &a->GetMaterial());  // made once
  // A property that was never set reads as 0.
  EXPECT_FLOAT_EQ(a->GetMaterial().GetFloat("_Missing"), 0);
}

}  // namespace
