/*
 * Drives a view that gives a set of UI graphics one look per state, and checks colours, sprites,
 * textures and texts as frames pass. The fixture builds a panel, MakeView adds the view with one
 * score trigger per look, and the manager's Score picks the state. A check at the end of the frame
 * starts a blend that advances by a quarter per frame at the default time, so a change takes four
 * frames and one more for the routine to end. A test that wants a blend steps once beforehand,
 * since the first check shows its look at once.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "StateViewFixtures.h"
#include "app/foundation/binding/BoundUIGraphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

using namespace bound_fixtures;
using binding_fixtures::Manager;
using engine::Color;
using Lumard::Binding::BindingBehaviours::BoundUIGraphics;
using Lumard::Binding::BindingBehaviours::GraphicsData;
using Lumard::Binding::BindingBehaviours::MultiGraphicsData;

namespace {

// Each call makes a texture of its own, so destroying the texture of one sprite leaves the other
// sprites intact.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
  return engine::Sprite::FromTexture(engine::Texture::Filled(4, 4, Color::White(), name), {}, name);
}

// A look of one graphic: a colour and, optionally, a texture, a sprite or a text.
GraphicsData Look(engine::Graphic& graphic, Color color, std::shared_ptr<engine::Sprite> sprite = nullptr,
                  std::shared_ptr<engine::Texture> texture = nullptr, std::string text = {}) {
  // Content left at its default means that the look changes only the colour and leaves the
  // graphic's sprite, texture or text alone.
  GraphicsData d;
  d.graphic = &graphic;
  d.color = color;
  d.sprite = std::move(sprite);
  d.texture2D = std::move(texture);
  d.text = std::move(text);
  return d;
}

// Colours compared channel by channel within float rounding.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// A panel with an image (red, sprite A), a raw image (grey, texture A) and a label ("Off"), and a
// view over them: state 0 while Score > 0, state 1 while Score > 10.
class GraphicsTest : public BoundTest {
 protected:
  // The sprites and textures are set by their member initializers, which run before this body, so
  // MakePanel can already use them.
  GraphicsTest() { MakePanel(); }

  // The panel and its graphics, under `parent`.
  void MakePanel(engine::Transform* parent = nullptr) {
    // A second call points the members at the new objects and forgets the old ones, so the caller
    // destroys the old panel first. The assets are reused.
    engine::World& world = engine::CurrentWorld();
    panel = &world.CreateObject<engine::RectTransform>("panel", parent);
    image = &world.CreateObject<engine::RectTransform>("image", &panel->GetTransform()).AddComponent<engine::Image>();
    raw = &world.CreateObject<engine::RectTransform>("raw", &panel->GetTransform()).AddComponent<engine::RawImage>();
    label = &world.CreateObject<engine::RectTransform>("label", &panel->GetTransform())
                 .AddComponent<engine::RichTextLabel>();
    image->Color(Color::Red());
    image->Sprite(spriteA);
    raw->Color(Color(0.5f, 0.5f, 0.5f));
    raw->Texture(textureA);
    label->Text("Off");
  }

  // The view with the given state looks; `init` adjusts it before its creation callbacks.
  BoundUIGraphics& MakeView(std::vector<MultiGraphicsData> states,
                            const std::function<void(BoundUIGraphics&)>& init = {}) {
    return panel->AddComponent<BoundUIGraphics>([&](BoundUIGraphics& v) {
      // The loop needs the number of looks, so it runs before the vector is moved away below. The
      // first state gets the threshold 0 and a later one 10. As the last trigger that holds wins,
      // a score of 15 satisfies both and gives state 1.
      for (size_t i = 0; i < states.size(); ++i)
        v.multiState.triggers.push_back(ScoreAbove(*manager, i == 0 ? "0" : "10"));
      v.fields.stateData = std::move(states);
      // The adjustment comes last, so it can override what was set above or add a trigger that has
      // no look.
      if (init) init(v);
    });
  }
  // State 0: the image blue with sprite B, the raw image black with texture B, the label "On".
  MultiGraphicsData Busy() {
    // The looks keep the addresses of the current graphics, so this has to be called after the
    // MakePanel call whose panel the view will serve.
    return {{Look(*image, Color::Blue(), spriteB), Look(*raw, Color::Black(), nullptr, textureB),
             Look(*label, Color::Green(), nullptr, nullptr, "On")}};
  }

  std::shared_ptr<engine::Sprite> spriteA = MakeSprite("A");
  std::shared_ptr<engine::Sprite> spriteB = MakeSprite("B");
  std::shared_ptr<engine::Texture> textureA = engine::Texture::Filled(2, 2, Color::White(), "texture A");
  std::shared_ptr<engine::Texture> textureB = engine::Texture::Filled(2, 2, Color::White(), "texture B");
  engine::SceneObject* panel = nullptr;
  engine::Image* image = nullptr;
  engine::RawImage* raw = nullptr;
  engine::RichTextLabel* label = nullptr;
};

// The blend factors of the default ease-in-out curve at 0.25, 0.5, 0.75 and 1.
constexpr float kEase[] = {0.15625f, 0.5f, 0.84375f, 1.0f};

}  // namespace

TEST_F(GraphicsTest, ABlendPassesTheColoursThroughTheCurveAndSwitchesImagesAndTextsWhenTheFactorReachesAHalf) {
  BoundUIGraphics& view = MakeView({Busy()});
  player.Step();  // the first check, at the end of this frame, shows the default look at once
  manager->Score(5);
  struct Row {
    float factor;
    bool switched;
  };
  // The second row sits exactly on a half and is already switched, so the threshold includes its
  // bound.
  const Row rows[] = {{kEase[0], false}, {kEase[1], true}, {kEase[2], true}, {kEase[3], true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    player.Step();  // the blend starts at the end of the first frame, already one frame in
    EXPECT_FLOAT_EQ(view.BlendFactor(), row.factor);
    // In the first row red has faded to 0.84375 and blue has risen to 0.15625. The start colours
    // are those the graphics had before the blend, white being the label's untouched colour.
    ExpectColor(image->Color(), Color::Lerp(Color::Red(), Color::Blue(), row.factor));
    ExpectColor(raw->Color(), Color::Lerp(Color(0.5f, 0.5f, 0.5f), Color::Black(), row.factor));
    ExpectColor(label->Color(), Color::Lerp(Color::White(), Color::Green(), row.factor));
    EXPECT_EQ(image->Sprite(), row.switched ? spriteB : spriteA);
    EXPECT_EQ(raw->Texture(), row.switched ? textureB : textureA);
    EXPECT_EQ(label->Text(), row.switched ? "On" : "Off");
  }
  EXPECT_TRUE(view.IsBlending()) << "the routine ends in the frame after its last step";
  // The factor reached 1 in the fourth frame; this fifth one lets the routine find that it is
  // done.
  player.Step();
  EXPECT_FALSE(view.IsBlending());
}

TEST_F(GraphicsTest, TheFirstCheckShowsTheStateItFindsAtOnce) {
  MultiGraphicsData alarm{{Look(*image, Color::Green(), spriteA), Look(*label, Color::Black(), nullptr, nullptr, "!")}};
  // At 15 both triggers hold and the later one wins, so the alarm look is the one to appear,
  // without the busy look coming first.
  manager->Score(15);
  BoundUIGraphics& view = MakeView({Busy(), alarm});
  player.Step();
  EXPECT_FALSE(view.First());
  EXPECT_FALSE(view.IsBlending());
  ExpectColor(image->Color(), Color::Green());
  EXPECT_EQ(image->Sprite(), spriteA);
  EXPECT_EQ(label->Text(), "!");
  ExpectColor(raw->Color(), Color(0.5f, 0.5f, 0.5f));  // a graphic the state does not list keeps its look
}

TEST_F(GraphicsTest, WithoutADefaultLookTheDefaultStateReturnsEveryGraphicToItsStartUpLook) {
  // The label is listed by both states, and the second state gives it no text of its own.
  MultiGraphicsData dim{{Look(*label, Color::Clear())}};
  BoundUIGraphics& view = MakeView({Busy(), dim});
  player.Step();
  // The three entries of the busy look and the single one of the second look make four. The label
  // is in there twice, as entries are not merged per graphic.
  ASSERT_EQ(view.fields.defaultData.graphics.size(), 4u) << "every entry of every state, in order";
  manager->Score(15);
  // Four frames carry the blend and the fifth ends its routine.
  player.Step(5);
  ExpectColor(label->Color(), Color::Clear());
  EXPECT_EQ(label->Text(), "Off") << "an entry without content changes only the colour";
  // No trigger holds at 0, so the view falls back to its default state and to the looks it
  // recorded at start-up.
  manager->Score(0);
  player.Step(5);
  ExpectColor(image->Color(), Color::Red());
  EXPECT_EQ(image->Sprite(), spriteA);
  ExpectColor(raw->Color(), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(raw->Texture(), textureA);
  ExpectColor(label->Color(), Color::White());
  EXPECT_EQ(label->Text(), "Off");
}

TEST_F(GraphicsTest, AStateChangeDuringABlendStartsTheNextBlendFromTheLookOfThatMoment) {
  BoundUIGraphics& view = MakeView({Busy()});
  player.Step();
  manager->Score(5);
  player.Step(2);  // factor 0.5: halfway to blue, sprite B shown
  manager->Score(0);
  player.Step();  // one more step of the first blend (0.84375), then the new state at the end of the frame
  // Three steps of the first blend give the factor 0.84375, so the image stands at red 0.15625 and
  // blue 0.84375 when the new state is found.
  const Color then = Color::Lerp(Color::Red(), Color::Blue(), kEase[2]);
  EXPECT_FLOAT_EQ(view.Progress(), 0.25f) << "a new blend, from the start";
  // The new blend has already taken its first step, with the factor 0.15625. Red is 0.15625 +
  // 0.84375 × 0.15625, about 0.288, and blue is 0.84375 × 0.84375, about 0.712. Starting from pure
  // blue would make the colour jump.
  ExpectColor(image->Color(), Color::Lerp(then, Color::Red(), kEase[0]));
  EXPECT_EQ(image->Sprite(), spriteB) << "the start look is the one of that moment";
  // The second step brings the factor to a half, where the start-up sprite comes back.
  player.Step();
  EXPECT_EQ(image->Sprite(), spriteA);
}

TEST_F(GraphicsTest, AStateIsShownAtOnceWhenBlendsTakeNoTimeOrTheViewIsOffTheHierarchy) {
  struct Case {
    const char* name;
    float transitionTime;
    bool parentInactive;
  };
  // A time that is not a number compares false with everything, so a plain test for zero or less
  // would let it through; it needs its own row.
  const Case cases[] = {
      {"zero time", 0, false},
      {"negative time", -1, false},
      {"time not a number", std::numeric_limits<float>::quiet_NaN(), false},
      {"inactive parent", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the panel of the constructor or of the previous case, together with its view, before
    // the members are pointed at new objects.
    engine::Destroy(*panel);
    engine::SceneObject& parent = engine::CreateObject(c.name);
    MakePanel(&parent.GetTransform());
    BoundUIGraphics& view = MakeView({Busy()}, [&](BoundUIGraphics& v) { v.fields.transitionTime = c.transitionTime; });
    // The previous case left the score at 5. Going back to 0 makes the first check find the
    // default state, so that the 5 below is a real change of state.
    manager->Score(0);
    player.Step();
    if (c.parentInactive) parent.SetActive(false);
    manager->Score(5);
    // A view on an active object checks at the end of the frame and needs this step. Under an
    // inactive parent the check runs inside the setter, so the look must be there without one.
    if (!c.parentInactive) player.Step();
    EXPECT_FALSE(view.IsBlending());
    ExpectColor(image->Color(), Color::Blue());
    EXPECT_EQ(image->Sprite(), spriteB);
    EXPECT_EQ(label->Text(), "On");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GraphicsTest, ABlendInProgressWhenTheObjectIsDeactivatedShowsItsTargetAtOnce) {
  BoundUIGraphics& view = MakeView({Busy()});
  player.Step();
  manager->Score(5);
  player.Step();
  // The blend is one frame in, with the sprite not yet switched. Deactivation stops the routine,
  // so the view jumps to the target instead of leaving a mixed colour behind.
  panel->SetActive(false);
  EXPECT_FALSE(view.IsBlending());
  ExpectColor(image->Color(), Color::Blue());
  EXPECT_EQ(image->Sprite(), spriteB);
  panel->SetActive(true);
  player.Step(2);
  ExpectColor(image->Color(), Color::Blue());  // nothing resumes half-way
}

TEST_F(GraphicsTest, AStateWithoutALookIsReportedAndChangesNothing) {
  BoundUIGraphics& view =
      MakeView({Busy()}, [&](BoundUIGraphics& v) { v.multiState.triggers.push_back(ScoreAbove(*manager, "10")); });
  player.Step();
  EXPECT_TRUE(log.HasError("BoundUIGraphics on 'panel' has 1 state looks for 2 trigger combinations."));
  // The second trigger holds at 15 and asks for state 1, but the only look belongs to state 0.
  manager->Score(15);
  player.Step(5);
  EXPECT_TRUE(log.HasError("BoundUIGraphics on 'panel' has no look for state 1 (it has 1)."));
  ExpectColor(image->Color(), Color::Red());
  // The state is recorded even though there was nothing to show for it.
  EXPECT_EQ(view.LastState(), 1);
}

TEST_F(GraphicsTest, ADestroyedGraphicOrAssetLeavesTheRestOfTheLookToBlend) {
  BoundUIGraphics& view = MakeView({Busy()});
  player.Step();
  // The sprite and the raw image are lost only after the first check, when the view already refers
  // to both. The blend has to pass over the dead entries and still finish the image's colour and
  // the label.
  spriteB->Texture()->Destroy();
  engine::Destroy(raw->GetSceneObject());
  manager->Score(5);
  player.Step(5);
  EXPECT_FALSE(view.IsBlending());
  ExpectColor(image->Color(), Color::Blue());
  EXPECT_EQ(image->Sprite(), spriteA) << "a destroyed sprite counts as none";
  EXPECT_EQ(label->Text(), "On");
}

TEST_F(GraphicsTest, ACopiedViewBlendsTheCopiesOfItsGraphics) {
  MakeView({Busy()}, [](BoundUIGraphics& v) { v.fields.transitionTime = 0.5f; });
  player.Step();
  // Copying the panel copies the graphics below it too, and the copied view must refer to those.
  // Its trigger still watches the one shared manager, so a single score change moves both views.
  engine::SceneObject& copy = engine::Instantiate(*panel);
  player.Step();
  manager->Score(5);
  // Half a second is two frames of blending, and the third ends the routine.
  player.Step(3);
  auto* copiedView = copy.GetComponent<BoundUIGraphics>();
  ASSERT_NE(copiedView, nullptr);
  EXPECT_EQ(copiedView->fields.transitionTime, 0.5f);
  auto images = copy.GetComponentsInChildren<engine::Image>();
  ASSERT_EQ(images.size(), 1u);
  ExpectColor(images.front()->Color(), Color::Blue());
  EXPECT_EQ(images.front()->Sprite(), spriteB);
  // The original view has to blend its own image as well, which shows that the copy did not take
  // its place.
  ExpectColor(image->Color(), Color::Blue());
}
