/*
 * Checks the value-animating processors against known start, halfway and end states. A table of
 * cases gives each processor a set-up function, which builds its objects, fills in the animation
 * and returns a reader for the animated values as a flat list of floats. Table-driven tests step
 * the processors by hand or play a whole run, and compare what the reader returns. The other tests
 * look at single behaviours: raycast blocking, overshooting curves, filtered rectangles, padding
 * texts, material instances, faulty set-ups and objects destroyed during a run. By hand, the start
 * has to be prepared before a state is set, because the prepared record holds what the steps work
 * from.
 */
#include <functional>

#include "AnimationFixture.h"
#include "app/foundation/animation/AnimationProcessorCanvasGroupAlpha.h"
#include "app/foundation/animation/AnimationProcessorFilteredRectTransform.h"
#include "app/foundation/animation/AnimationProcessorGraphicColor.h"
#include "app/foundation/animation/AnimationProcessorImageFill.h"
#include "app/foundation/animation/AnimationProcessorMaterialFloat.h"
#include "app/foundation/animation/AnimationProcessorRectMask2DPadding.h"
#include "app/foundation/animation/AnimationProcessorRectTransform.h"
#include "app/foundation/animation/AnimationProcessorScale.h"
#include "app/foundation/animation/AnimationProcessorTextColor.h"
#include "app/foundation/animation/AnimationProcessorTransform.h"
#include "app/foundation/animation/RectTransformAnimationFilter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

using namespace animation_tests;
using namespace Lumard::Binding;
using engine::Vector2;
using engine::Vector3;

namespace {

using Floats = std::vector<float>;
using Reader = std::function<Floats()>;

engine::SceneObject& RectObject(const std::string& name) {
  return engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
}
// The object must have been made with a UI rectangle, as RectObject does; the pointer is
// dereferenced without a check.
engine::RectTransform& RectOf(engine::SceneObject& o) { return *o.GetRectTransform(); }

// The order is pivot, anchor min, anchor max, anchored position, size and scale, 13 floats in all.
// The expected lists below and in the filter test rely on it, so a change here has to be made in
// them too.
Floats RectValues(const engine::RectTransform& r) {
  return {r.Pivot().x,     r.Pivot().y,     r.AnchorMin().x,        r.AnchorMin().y,
          r.AnchorMax().x, r.AnchorMax().y, r.AnchoredPosition().x, r.AnchoredPosition().y,
          r.SizeDelta().x, r.SizeDelta().y, r.LocalScale().x,       r.LocalScale().y,
          r.LocalScale().z};
}

// A target rectangle that differs from the default one in every value.
void ShapeTarget(engine::RectTransform& r) {
  r.Pivot({0, 1});
  r.AnchorMin({0, 0});
  r.AnchorMax({1, 1});
  r.AnchoredPosition({20, -40});
  r.SizeDelta({-10, -20});
  r.LocalScale({2, 2, 2});
}

const Floats kDefaultRect{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 100, 100, 1, 1, 1};
// Each value is the mean of its neighbours in the lists above and below: the width is (100 - 10) /
// 2 = 45 and the height (100 - 20) / 2 = 40.
const Floats kHalfwayRect{0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f, 10, -20, 45, 40, 1.5f, 1.5f, 1.5f};
const Floats kTargetRect{0, 1, 0, 0, 1, 1, 20, -40, -10, -20, 2, 2, 2};

// Joins two lists end to end and does not add the values. The first is taken by value, so the
// caller's list stays as it was.
Floats operator+(Floats a, const Floats& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Local position, rotation (x, y, z, w) and scale of a transform.
Floats TransformValues(const engine::Transform& t) {
  const engine::Quaternion q = t.LocalRotation();
  return {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z, q.x, q.y, q.z, q.w,
          t.LocalScale().x,    t.LocalScale().y,    t.LocalScale().z};
}

// An object under a moved parent and a target elsewhere whose local values differ in every part:
// position (10, 20, 30), a quarter turn about z given with the sign that takes the long way, scale 2.
Reader ShapeTransforms(AsyncAnimation& a, bool ignoreScale) {
  // The parent's offset of 100 separates local from world values: a run that matched the target's
  // world position would leave the object at a local x of -90 instead of 10.
  auto& parent = engine::CreateObject("parent");
  parent.GetTransform().LocalPosition({100, 0, 0});
  auto& o = engine::CurrentWorld().CreateObject("moving", &parent.GetTransform());
  auto& target = engine::CreateObject("target");
  target.GetTransform().LocalPosition({10, 20, 30});
  const engine::Quaternion quarter = engine::Quaternion::Euler(0, 0, 90);
  // A quaternion and its negation describe the same rotation. Blending from the identity towards
  // the negated one without a sign check would turn 270 degrees instead of 90, and the halfway
  // state would not be the expected 45 degrees.
  target.GetTransform().LocalRotation({-quarter.x, -quarter.y, -quarter.z, -quarter.w});
  target.GetTransform().LocalScale({2, 2, 2});
  a.toAnimate = &o;
  a.targetObjectValue = &target;
  a.targetBoolValue = ignoreScale;
  a.animationProcessor = std::make_shared<quor::AnimationProcessorTransform>();
  return [&o] { return TransformValues(o.GetTransform()); };
}

const float kHalfTurn = 0.38268343f;  // sin 22.5 degrees
const Floats kStartTransform{0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
// Halfway through a quarter turn the angle is 45 degrees, and a quaternion stores the sine and
// cosine of half of it, so z and w are those of 22.5 degrees.
const Floats kHalfwayTransform{5, 10, 15, 0, 0, kHalfTurn, 0.92387953f, 1.5f, 1.5f, 1.5f};
const Floats kTargetTransform{10, 20, 30, 0, 0, 0.70710677f, 0.70710677f, 2, 2, 2};

// One processor: how to set up an animation of it and what to read back.
struct ProcessorCase {
  const char* name;
  // Creates the objects in the current world and fills in the animation passed to it. The returned
  // reader keeps references to those objects, so it must not be called once they are destroyed.
  // Several cases reuse names such as "moving" within one test, which is harmless because nothing
  // is looked up by name.
  std::function<Reader(AsyncAnimation&)> setUp;
  // Expected values at progress 0, 0.5 and 1, in the order in which the case's reader returns
  // them.
  Floats atStart, atHalf, atEnd;
};

// Each case is independent of the others: the set-up runs only when a test calls it, so every test
// that walks the list gets new objects with untouched start values.
std::vector<ProcessorCase> Cases() {
  return {
      {"canvas group alpha (and raycast blocking)",
       [](AsyncAnimation& a) -> Reader {
         auto& o = engine::CreateObject("panel");
         auto& g = o.AddComponent<engine::CanvasGroup>([](engine::CanvasGroup& c) {
           // Halfway to 1 the alpha is 0.2 + 0.8 * 0.5 = 0.6. Raycasts are still not blocked
           // there, as that waits for the full alpha.
           c.Alpha(0.2f);
           c.BlocksRaycasts(false);
         });
         a.toAnimate = &o;
         a.targetFloatValue = 1;
         a.animationProcessor = std::make_shared<AnimationProcessorCanvasGroupAlpha>();
         return [&g] { return Floats{g.Alpha(), g.BlocksRaycasts() ? 1.0f : 0.0f}; };
       },
       {0.2f, 0},
       {0.6f, 0},
       {1, 1}},
      {"graphic colour",
       [](AsyncAnimation& a) -> Reader {
         auto& o = engine::CreateObject("graphic");
         auto& g = o.AddComponent<engine::Graphic>([](engine::Graphic& x) { x.Color({1, 0, 0, 1}); });
         a.toAnimate = &o;
         a.targetColorValue = {0, 0, 1, 0.5f};
         a.animationProcessor = std::make_shared<AnimationProcessorGraphicColor>();
         return [&g] { return Floats{g.Color().r, g.Color().g, g.Color().b, g.Color().a}; };
       },
       {1, 0, 0, 1},
       {0.5f, 0, 0.5f, 0.75f},
       {0, 0, 1, 0.5f}},
      {"image fill",
       [](AsyncAnimation& a) -> Reader {
         auto& o = engine::CreateObject("image");
         // The image is left as created, with a full fill of 1, so halfway to 0.25 it stands at 1
         // - 0.75 * 0.5 = 0.625.
         auto& i = o.AddComponent<engine::Image>();
         a.toAnimate = &o;
         a.targetFloatValue = 0.25f;
         a.animationProcessor = std::make_shared<AnimationProcessorImageFill>();
         return [&i] { return Floats{i.FillAmount()}; };
       },
       {1},
       {0.625f},
       {0.25f}},
      {"material float",
       [](AsyncAnimation& a) -> Reader {
         auto& o = engine::CreateObject("glowing");
         auto shared = std::make_shared<engine::Material>("glow");
         shared->SetFloat("_Glow", 2);
         auto& g = o.AddComponent<engine::Graphic>([&](engine::Graphic& x) { x.SharedMaterial(shared); });
         a.toAnimate = &o;
         a.targetStringValue = "_Glow";
         a.targetFloatValue = 4;
         a.animationProcessor = std::make_shared<AnimationProcessorMaterialFloat>();
         // The material is fetched anew at each reading, because the animation gives the graphic
         // its own instance. A pointer kept from the set-up would go on showing the shared
         // material's value of 2.
         return [&g] { return Floats{g.SharedMaterial()->GetFloat("_Glow")}; };
       },
       {2},
       {3},
       {4}},
      {"rect mask padding",
       [](AsyncAnimation& a) -> Reader {
         auto& o = RectObject("mask");
         auto& m = o.AddComponent<engine::RectMask2D>([](engine::RectMask2D& x) { x.Padding({2, 4, 6, 8}); });
         a.toAnimate = &o;
         // The four numbers follow the order x, y, z, w of the padding. Halfway from (2, 4, 6, 8)
         // this gives (6, 2, 8, 4), so a swapped pair would show.
         a.targetStringValue = "10;0;10;0";
         a.animationProcessor = std::make_shared<AnimationProcessorRectMask2DPadding>();
         return [&m] { return Floats{m.Padding().x, m.Padding().y, m.Padding().z, m.Padding().w}; };
       },
       {2, 4, 6, 8},
       {6, 2, 8, 4},
       {10, 0, 10, 0}},
      {"rect transform",
       [](AsyncAnimation& a) -> Reader {
         auto& o = RectObject("moving");
         auto& target = RectObject("target");
         ShapeTarget(RectOf(target));
         a.toAnimate = &o;
         a.targetObjectValue = &target;
         a.animationProcessor = std::make_shared<AnimationProcessorRectTransform>();
         return [&o] { return RectValues(RectOf(o)); };
       },
       kDefaultRect, kHalfwayRect, kTargetRect},
      {"filtered rect transform with an empty filter list",
       [](AsyncAnimation& a) -> Reader {
         auto& o = RectObject("moving");
         auto& target = RectObject("target");
         ShapeTarget(RectOf(target));
         // Added after the target has its shape, because the filter captures the rectangle when it
         // is created. With no filters listed, every value is animated, so the expected lists are
         // those of the unfiltered processor.
         target.AddComponent<RectTransformAnimationFilter>();
         a.toAnimate = &o;
         a.targetObjectValue = &target;
         a.animationProcessor = std::make_shared<AnimationProcessorFilteredRectTransform>();
         return [&o] { return RectValues(RectOf(o)); };
       },
       kDefaultRect, kHalfwayRect, kTargetRect},
      {"scale",
       [](AsyncAnimation& a) -> Reader {
         auto& o = engine::CreateObject("growing");
         a.toAnimate = &o;
         a.targetFloatValue = 3;
         a.animationProcessor = std::make_shared<AnimationProcessorScale>();
         return [&o] {
           Vector3 s = o.GetTransform().LocalScale();
           return Floats{s.x, s.y, s.z};
         };
       },
       {1, 1, 1},
       {2, 2, 2},
       {3, 3, 3}},
      {"text colour, on the label beside another graphic",
       [](AsyncAnimation& a) -> Reader {
         auto& o = RectObject("caption");
         auto& label = o.AddComponent<engine::RichTextLabel>([](engine::RichTextLabel& l) { l.Color({1, 0, 0, 1}); });
         a.toAnimate = &o;
         a.targetColorValue = {0, 0, 1, 0.5f};
         a.animationProcessor = std::make_shared<quor::AnimationProcessorTextColor>();
         return [&label] { return Floats{label.Color().r, label.Color().g, label.Color().b, label.Color().a}; };
       },
       {1, 0, 0, 1},
       {0.5f, 0, 0.5f, 0.75f},
       {0, 0, 1, 0.5f}},
      {"transform", [](AsyncAnimation& a) -> Reader { return ShapeTransforms(a, false); }, kStartTransform,
       kHalfwayTransform, kTargetTransform},
      {"transform ignoring the scale", [](AsyncAnimation& a) -> Reader { return ShapeTransforms(a, true); },
       kStartTransform, Floats(kHalfwayTransform.begin(), kHalfwayTransform.end() - 3) + Floats{1, 1, 1},
       Floats(kTargetTransform.begin(), kTargetTransform.end() - 3) + Floats{1, 1, 1}},
  };
}

void ExpectFloats(const Floats& actual, const Floats& expected, const char* where) {
  // A failed assertion leaves only this helper and not the calling test. That is enough to keep
  // the loop from reading past the end of the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << where << " value " << i;
}

// Steps each processor by hand, without a routine or a clock, so that a wrong value points at the
// processor and not at the timing of a run.
TEST_F(AnimationTest, EveryProcessorAppliesTheStartTheMiddleAndTheEndState) {
  for (const ProcessorCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    AsyncAnimation a;
    Reader read = c.setUp(a);
    // Preparing captures the start values in the status record that the later steps need. It must
    // not change the object yet, which the first comparison checks.
    auto status = a.animationProcessor->PrepareAnimationStart(a);
    ASSERT_NE(status, nullptr);
    ExpectFloats(read(), c.atStart, "before any step");
    // Progress 0 has to write back exactly the captured start, so the first frame of an animation
    // causes no jump.
    a.animationProcessor->SetAnimationState(a, status, 0);
    ExpectFloats(read(), c.atStart, "at 0");
    a.animationProcessor->SetAnimationState(a, status, 0.5f);
    ExpectFloats(read(), c.atHalf, "at 0.5");
    a.animationProcessor->SetAnimationState(a, status, 1);
    ExpectFloats(read(), c.atEnd, "at 1");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AnimationTest, EveryProcessorIgnoresAMissingRecordOrOneOfAnotherProcessor) {
  // A record type that no processor knows. Each has to check the type of the record it is handed
  // before reading its own data from it.
  struct Foreign : AnimationStatus {};
  for (const ProcessorCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    AsyncAnimation a;
    Reader read = c.setUp(a);
    // Full progress is used because it differs most from the start: a processor that applied
    // anything would miss the start values below.
    a.animationProcessor->SetAnimationState(a, nullptr, 1);
    a.animationProcessor->SetAnimationState(a, std::make_shared<Foreign>(), 1);
    ExpectFloats(read(), c.atStart, "after foreign records");
  }
}

TEST_F(AnimationTest, APlayedRunEndsOnTheProcessorsEndState) {
  for (const ProcessorCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    AsyncAnimation a;
    Reader read = c.setUp(a);
    // With frames of 0.25 s the run makes two steps, at progress 0.5 and 1, so it passes through a
    // middle state before it reaches the end.
    a.duration = 0.5f;
    auto run = host->StartRoutine(a.AnimateAsync(host));
    ASSERT_TRUE(RunToEnd(run));
    ExpectFloats(read(), c.atEnd, "after the run");
  }
}

// A panel that is fading in or out must not catch input, so blocking depends on the alpha reached
// and not merely on the progress.
TEST_F(AnimationTest, ACanvasGroupBlocksRaycastsOnlyFromTheStepThatReachesFullAlpha) {
  struct Fade {
    float from, to;
    std::vector<bool> blocking;  // after the steps at 0.25, 0.5, 0.999, 1
  };
  // The first fade has an alpha of 0.999 at its third step, which is not yet enough. The second
  // ends at 0.99 and so never blocks, even at full progress, and the third moves away from full
  // alpha from its first step on.
  for (const Fade& f : {Fade{0, 1, {false, false, false, true}}, Fade{0, 0.99f, {false, false, false, false}},
                        Fade{1, 0, {false, false, false, false}}}) {
    SCOPED_TRACE(fmt::format("{} to {}", f.from, f.to));
    auto& o = engine::CreateObject("panel");
    auto& g = o.AddComponent<engine::CanvasGroup>([&](engine::CanvasGroup& c) { c.Alpha(f.from); });
    AsyncAnimation a;
    a.toAnimate = &o;
    a.targetFloatValue = f.to;
    a.animationProcessor = std::make_shared<AnimationProcessorCanvasGroupAlpha>();
    auto status = a.animationProcessor->PrepareAnimationStart(a);
    std::vector<bool> seen;
    // The steps share one status record, as in a real run, so each is computed from the captured
    // start alpha and not from the step before.
    for (float t : {0.25f, 0.5f, 0.999f, 1.0f}) {
      a.animationProcessor->SetAnimationState(a, status, t);
      seen.push_back(g.BlocksRaycasts());
    }
    EXPECT_EQ(seen, f.blocking);
  }
}

TEST_F(AnimationTest, AnOvershootingCurveOvershootsTheScaleButHoldsAlphaAndColourAtTheTarget) {
  // A pop-in curve that rises to 1.2 halfway and settles at 1.
  engine::AnimationCurve pop{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
  auto& o = engine::CreateObject("popping");
  auto& group = o.AddComponent<engine::CanvasGroup>([](engine::CanvasGroup& c) { c.Alpha(0); });
  auto& graphic = o.AddComponent<engine::Graphic>([](engine::Graphic& g) { g.Color(engine::Color::Clear()); });
  AsyncAnimation scale, alpha, colour;
  // All three runs animate the same object with the same curve and length, so any difference
  // between them comes from the processors alone.
  for (AsyncAnimation* a : {&scale, &alpha, &colour}) {
    a->toAnimate = &o;
    a->animationCurve = pop;
    a->duration = 1;
  }
  scale.targetFloatValue = 2;
  scale.animationProcessor = std::make_shared<AnimationProcessorScale>();
  alpha.targetFloatValue = 1;
  alpha.animationProcessor = std::make_shared<AnimationProcessorCanvasGroupAlpha>();
  colour.targetColorValue = engine::Color::White();
  colour.animationProcessor = std::make_shared<AnimationProcessorGraphicColor>();
  auto r1 = host->StartRoutine(scale.AnimateAsync(host));
  auto r2 = host->StartRoutine(alpha.AnimateAsync(host));
  auto r3 = host->StartRoutine(colour.AnimateAsync(host));
  player.Step();  // the second step: t = 0.5, the curve at its peak of 1.2
  EXPECT_FLOAT_EQ(scale.v, 1.2f);
  // The start scale is 1 and the distance to the target 1, so the curve's 1.2 gives 1 + 1 * 1.2 =
  // 2.2. The scale has no upper limit and may pass its target.
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 2.2f, 1e-5f);
  // Without a limit the alpha would be 1.2 here, and so would the colour channels checked next.
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_FLOAT_EQ(graphic.Color().r, 1);
  EXPECT_FLOAT_EQ(graphic.Color().a, 1);
  ASSERT_TRUE(RunToEnd(r1));
  ASSERT_TRUE(RunToEnd(r2));
  ASSERT_TRUE(RunToEnd(r3));
  // The curve ends at 1, so the overshoot leaves nothing behind and the scale settles on its
  // target.
  EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 2);
}

// Values not in the filter list keep what the animated object had, here those of a default
// rectangle. Listing one axis leaves the other alone.
TEST_F(AnimationTest, AFilteredRectAnimationTakesOnlyTheListedValuesFromTheCapturedTarget) {
  struct Filtering {
    const char* name;
    std::vector<RectTransformAnimationFilterType> filters;
    Floats end;
  };
  using F = RectTransformAnimationFilterType;
  // The end lists follow the order of RectValues. In the first case only the eighth value, the
  // anchored y, goes to the target's -40; in the last, the scale filter moves all three scale
  // values together.
  const Filtering cases[] = {
      {"anchored position y", {F::AnchoredPositionY}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, -40, 100, 100, 1, 1, 1}},
      {"pivot x", {F::PivotX}, {0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 100, 100, 1, 1, 1}},
      {"size x, anchor max y and scale",
       {F::SizeDeltaX, F::AnchorMaxY, F::Scale},
       {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0, 0, -10, 100, 2, 2, 2}},
  };
  for (const Filtering& c : cases) {
    SCOPED_TRACE(c.name);
    auto& o = RectObject("moving");
    auto& goal = RectObject("target");
    ShapeTarget(RectOf(goal));
    goal.AddComponent<RectTransformAnimationFilter>([&](RectTransformAnimationFilter& f) { f.filters = c.filters; });
    // The filter keeps what it captured at its creation; later moves of the target do not count.
    RectOf(goal).AnchoredPosition({500, 500});
    AsyncAnimation a;
    a.toAnimate = &o;
    a.targetObjectValue = &goal;
    a.animationProcessor = std::make_shared<AnimationProcessorFilteredRectTransform>();
    // Applies the end state at once, without a routine, so the comparison needs no frames.
    a.AnimateImmediate();
    ExpectFloats(RectValues(RectOf(o)), c.end, "after the animation");
    EXPECT_NE(o.GetComponent<RectTransformAnimationFilter>(), nullptr) << "the animated object gets a filter";
  }
}

TEST_F(AnimationTest, PaddingTextsGiveFourNumbersOrNone) {
  struct Text {
    const char* text;
    std::optional<engine::Vector4> padding;
  };
  // Spaces around a number and exponents are accepted, so "4e1" is 40, and anything after the
  // fourth number is ignored. A missing, empty or unreadable part rejects the whole text instead
  // of counting as 0.
  const Text cases[] = {
      {"10;0;10;0", engine::Vector4(10, 0, 10, 0)},
      {"1.5; 2 ;-3;4e1;99", engine::Vector4(1.5f, 2, -3, 40)},
      {"1;2;3", std::nullopt},
      {"1;;3;4", std::nullopt},
      {"1;x;3;4", std::nullopt},
      {"1,5;2;3;4", engine::Vector4(15, 2, 3, 4)},  // a comma separates thousands, it is no decimal point
      {"", std::nullopt},
  };
  for (const Text& c : cases) {
    SCOPED_TRACE(c.text);
    // Both sides are optionals, so a rejected text equals only an empty expectation and is not
    // confused with a padding of zeros.
    EXPECT_EQ(AnimationProcessorRectMask2DPadding::ParsePadding(c.text), c.padding);
  }
}

// Two graphics share one material. Writing the animated value into it would change the look of the
// second graphic too, so the animated one has to receive a copy of its own first.
TEST_F(AnimationTest, AMaterialAnimationChangesTheGraphicsOwnInstanceNotTheSharedMaterial) {
  auto shared = std::make_shared<engine::Material>("glow");
  shared->SetFloat("_Glow", 2);
  auto& animated = engine::CreateObject("animated").AddComponent<engine::Graphic>([&](engine::Graphic& g) {
    g.SharedMaterial(shared);
  });
  auto& neighbour = engine::CreateObject("neighbour").AddComponent<engine::Graphic>([&](engine::Graphic& g) {
    g.SharedMaterial(shared);
  });
  AsyncAnimation a;
  a.toAnimate = &animated.GetSceneObject();
  a.targetStringValue = "_Glow";
  a.targetFloatValue = 7;
  a.animationProcessor = std::make_shared<AnimationProcessorMaterialFloat>();
  a.AnimateImmediate();
  EXPECT_FLOAT_EQ(animated.SharedMaterial()->GetFloat("_Glow"), 7);
  // The graphic now refers to a different material object, while the shared one still holds 2 and
  // the neighbour still points to it.
  EXPECT_NE(animated.SharedMaterial(), shared);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 2);
  EXPECT_EQ(neighbour.SharedMaterial(), shared);
}

TEST_F(AnimationTest, AMissingComponentOrBadTargetIsReportedAndTheRunChangesNothing) {
  auto& plain = RectObject("plain");
  auto& noFilter = RectObject("noFilter");
  struct Misconfigured {
    std::shared_ptr<IAnimationProcessor> processor;
    std::string text;
    engine::SceneObject* target;
    const char* message;
  };
  // Each case is valid except for the one thing its message names. The padding text, for example,
  // is well formed, so only the absent mask can be reported.
  const Misconfigured cases[] = {
      {std::make_shared<AnimationProcessorCanvasGroupAlpha>(), "", nullptr, "'plain' has no CanvasGroup"},
      {std::make_shared<AnimationProcessorGraphicColor>(), "", nullptr, "'plain' has no UI graphic"},
      {std::make_shared<AnimationProcessorImageFill>(), "", nullptr, "'plain' has no UI image"},
      {std::make_shared<AnimationProcessorMaterialFloat>(), "_Glow", nullptr, "'plain' has no UI graphic"},
      {std::make_shared<AnimationProcessorRectMask2DPadding>(), "1;2;3;4", nullptr, "'plain' has no RectMask2D"},
      {std::make_shared<AnimationProcessorRectTransform>(), "", nullptr, "no target object with a UI rectangle"},
      {std::make_shared<AnimationProcessorFilteredRectTransform>(), "", &noFilter,
       "no target object with a RectTransformAnimationFilter"},
      {std::make_shared<quor::AnimationProcessorTextColor>(), "", nullptr, "'plain' has no rich-text label"},
      {std::make_shared<quor::AnimationProcessorTransform>(), "", nullptr, "'plain' has no target object"},
  };
  for (const Misconfigured& c : cases) {
    SCOPED_TRACE(c.message);
    // Emptied for each case, so that an error logged by an earlier one cannot satisfy the checks
    // below.
    log.Clear();
    AsyncAnimation a;
    a.toAnimate = &plain;
    a.targetStringValue = c.text;
    a.targetObjectValue = c.target;
    a.animationProcessor = c.processor;
    a.AnimateImmediate();
    EXPECT_TRUE(log.HasError(c.message));
    EXPECT_TRUE(log.HasError("the animation changes nothing"));
  }
  // All the cases used the same object, so this one comparison shows whether any of them moved its
  // rectangle.
  ExpectFloats(RectValues(RectOf(plain)), kDefaultRect, "the plain object");
  // The filtered processor adds a filter to the object it animates, but it must not do so when the
  // target turns out to have none.
  EXPECT_EQ(plain.GetComponent<RectTransformAnimationFilter>(), nullptr);

  log.Clear();
  auto& mask = RectObject("mask").AddComponent<engine::RectMask2D>([](engine::RectMask2D& m) {
    m.Padding({1, 1, 1, 1});
  });
  AsyncAnimation padding;
  padding.toAnimate = &mask.GetSceneObject();
  // Here the mask exists and the text is at fault. With only three numbers the padding stays as it
  // was, rather than being set in part.
  padding.targetStringValue = "10;0;10";
  padding.animationProcessor = std::make_shared<AnimationProcessorRectMask2DPadding>();
  padding.AnimateImmediate();
  EXPECT_TRUE(log.HasError("has the padding \"10;0;10\", which is not four numbers"));
  EXPECT_EQ(mask.Padding(), engine::Vector4(1, 1, 1, 1));
}

TEST_F(AnimationTest, ARunWhoseComponentOrObjectDiesMidwayGoesOnWithoutTouchingIt) {
  auto& panel = engine::CreateObject("panel");
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& popping = engine::CreateObject("popping");
  AsyncAnimation fade, grow;
  fade.toAnimate = &panel;
  fade.targetFloatValue = 0;
  fade.animationProcessor = std::make_shared<AnimationProcessorCanvasGroupAlpha>();
  grow.toAnimate = &popping;
  grow.targetFloatValue = 2;
  grow.animationProcessor = std::make_shared<AnimationProcessorScale>();
  // The runs have to start first, while the component and the object still exist; the destruction
  // then hits runs that have already captured their start.
  auto r1 = host->StartRoutine(fade.AnimateAsync(host));
  auto r2 = host->StartRoutine(grow.AnimateAsync(host));
  // Two kinds of loss: here only the component goes and its object stays, while the next line
  // destroys a whole object and its transform with it.
  engine::Destroy(group);
  engine::Destroy(popping);
  player.Step(2);  // frees the memory at the end of the frame while the runs go on
  ASSERT_TRUE(RunToEnd(r1));
  ASSERT_TRUE(RunToEnd(r2));
  // Losing the target during a run is an ordinary end of life and not a faulty set-up, so nothing
  // is reported as an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
