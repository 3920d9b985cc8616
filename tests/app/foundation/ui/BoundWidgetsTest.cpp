/*
 * Checks what bound widgets do with values of the right type, of other types and with none, along
 * with toggles, an object switcher and an icon scaler that work without the shared reading. A
 * typical test builds an object, adds the component a widget shows on, binds the widget to the
 * fixture's reading and steps once so that it starts. Show then sends a value to the widgets bound
 * to that reading, and where no animation runs the look is checked at once, without a step. As the
 * reading is shared, widgets left from earlier in a test keep receiving its values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BoundWidgetFixture.h"
#include "app/foundation/animation/AnimationProcessorGraphicColor.h"
#include "app/foundation/ui/AutoEnableOnAwake.h"
#include "app/foundation/ui/BoundBoolAnimation.h"
#include "app/foundation/ui/BoundGraphicColor.h"
#include "app/foundation/ui/BoundInputField.h"
#include "app/foundation/ui/BoundIntWithOffset.h"
#include "app/foundation/ui/BoundRadialImage.h"
#include "app/foundation/ui/BoundToggle.h"
#include "app/foundation/ui/ButtonSelectionToggler.h"
#include "app/foundation/ui/ButtonStatus.h"
#include "app/foundation/ui/IconScaleOnZ.h"
#include "app/foundation/ui/TriggeredImageSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextLabel.h"

namespace widget_tests {
namespace {

using engine::Color;
using engine::Value;

// Each call makes a separate sprite, and the tests compare sprites by pointer, so two of the same
// colour would still differ.
std::shared_ptr<engine::Sprite> SpriteOf(Color color) {
  return engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, color));
}
Value Text(const char* text) { return Value::Of(std::string(text)); }

// Keeps the texts an editor-wired event was raised with.
class TextRecorder : public engine::Component {
 public:
  // Kept in the order raised, so the size also tells how often the event fired.
  std::vector<std::string> texts;
  // A member function because the persistent listener is wired from a target component and a
  // method of it.
  void Record(const std::string& text) { texts.push_back(text); }
};

class BoundWidgetsTest : public BoundWidgetTest {};

TEST_F(BoundWidgetsTest, TheRadialImageFillsSingleAndDoublePrecisionFractionsAndCountsEverythingElseAsZero) {
  // Two widgets follow the same reading and differ only in their invert field, so each value
  // checks both directions.
  auto& plainObject = UiObject("plain");
  plainObject.AddComponent<engine::Image>();
  auto& plain = Bound<quor::BoundRadialImage>(plainObject);
  auto& invertedObject = UiObject("inverted");
  invertedObject.AddComponent<engine::Image>();
  auto& inverted =
      Bound<quor::BoundRadialImage>(invertedObject, false, [](quor::BoundRadialImage& w) { w.fields.invert = true; });
  player.Step();
  struct Case {
    const char* name;
    Value value;
    float fill, invertedFill;
  };
  // The type decides before the number does: the whole number 1 counts as 0, not as a full circle,
  // and leaves the inverted image full. For a fraction the inverted fill is 1 minus the value,
  // 0.75 for 0.25. Past the end the fill stays within 0 to 1, so 1.5 gives 1 and 0.
  const Case cases[] = {{"a float", Value::Of(0.25f), 0.25f, 0.75f}, {"a double", Value::Of(0.75), 0.75f, 0.25f},
                        {"a whole number", Value::Of(1), 0, 1},      {"a text", Text("0.5"), 0, 1},
                        {"a flag", Value::Of(true), 0, 1},           {"none", Value(), 0, 1},
                        {"a fraction past 1", Value::Of(1.5f), 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.value);
    EXPECT_FLOAT_EQ(plain.Image()->FillAmount(), c.fill);
    EXPECT_FLOAT_EQ(inverted.Image()->FillAmount(), c.invertedFill);
  }
}

TEST_F(BoundWidgetsTest, TheGraphicTakesABoundColourAndIgnoresEveryOtherValue) {
  auto& object = UiObject("swatch");
  auto& graphic = object.AddComponent<engine::Graphic>();
  auto& view = Bound<quor::BoundGraphicColor>(object);
  player.Step();
  // The view finds the graphic on its own object; no field names it.
  EXPECT_EQ(view.Graphic(), &graphic);
  const Color shown(0.2f, 0.4f, 0.6f, 0.8f);
  Show(Value::Of(shown));
  EXPECT_EQ(graphic.Color(), shown);
  // The vector holds four numbers just as a colour does, but it is not a colour and changes
  // nothing. The same colour is expected after each value, so one that slipped through would show
  // at once.
  for (const Value& other : {Text("red"), Value::Of(1), Value::Of(engine::Vector4(1, 0, 0, 1)), Value()}) {
    Show(other);
    EXPECT_EQ(graphic.Color(), shown);
  }
}

TEST_F(BoundWidgetsTest, AWholeNumberShowsWithItsOffsetWithoutWrappingAndOtherValuesLeaveTheLabel) {
  auto& object = UiObject("rank");
  auto& label = object.AddComponent<engine::RichTextLabel>([](engine::RichTextLabel& l) { l.Text("as built"); });
  Bound<quor::BoundIntWithOffset>(object, true, [](quor::BoundIntWithOffset& w) { w.fields.offset = 1; });
  player.Step();
  EXPECT_EQ(label.Text(), "as built") << "none is no whole number, even with emptyOnNull";
  struct Case {
    Value value;
    const char* shown;
  };
  // The largest 32-bit number plus 1 must read 2147483648, so the sum has to be made in a wider
  // type; in 32 bits it would not fit. The rows after it build on that text: a float, an unsigned
  // number, a text and none all leave the label as it was. The order of the rows therefore
  // matters.
  const Case cases[] = {{Value::Of(0), "1"},
                        {Value::Of(-5), "-4"},
                        {Value::Of(std::numeric_limits<std::int32_t>::max()), "2147483648"},
                        {Value::Of(2.0f), "2147483648"},
                        {Value::Of(std::uint32_t{7}), "2147483648"},
                        {Text("9"), "2147483648"},
                        {Value(), "2147483648"}};
  for (const Case& c : cases) {
    Show(c.value);
    EXPECT_EQ(label.Text(), c.shown);
  }
}

TEST_F(BoundWidgetsTest, AButtonStatusShowsItsSpritesWhenBothAreSetAndItsColoursOtherwise) {
  // The starting blue is neither of the widget's own colours, so a colour that was left alone can
  // be told from one that was set.
  const Color start(0, 0, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
  const auto enable = SpriteOf(Color::Green()), disable = SpriteOf(Color::Red());
  struct Case {
    const char* name;
    std::shared_ptr<engine::Sprite> enableSprite, disableSprite;
    bool usesSprites;
  };
  // One sprite alone is not enough: the widget then works with colours and leaves the single
  // sprite unused, so the image has none.
  const Case cases[] = {{"both sprites", enable, disable, true},
                        {"only the enable sprite", enable, nullptr, false},
                        {"only the disable sprite", nullptr, disable, false},
                        {"no sprite", nullptr, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the last row's value off the reading before a new widget is bound to it. The widgets
    // of earlier rows stay alive and bound, which is harmless because each row looks only at its
    // own image.
    Show(Value());
    auto& object = UiObject(c.name);
    auto& image = object.AddComponent<engine::Image>([&](engine::Image& i) { i.Color(start); });
    Bound<quor::ButtonStatus>(object, false, [&](quor::ButtonStatus& w) {
      w.fields.enableSprite = c.enableSprite;
      w.fields.disableSprite = c.disableSprite;
    });
    player.Step();
    // True gives the enable sprite or grey, and false the disable sprite or white. With sprites in
    // use the colour is never touched.
    Show(Value::Of(true));
    EXPECT_EQ(image.Sprite(), c.usesSprites ? enable : nullptr);
    EXPECT_EQ(image.Color(), c.usesSprites ? start : grey);
    Show(Value::Of(false));
    EXPECT_EQ(image.Sprite(), c.usesSprites ? disable : nullptr);
    EXPECT_EQ(image.Color(), c.usesSprites ? start : Color::White());
    Show(Text("true"));  // no flag: the look stays
    EXPECT_EQ(image.Sprite(), c.usesSprites ? disable : nullptr);
    EXPECT_EQ(image.Color(), c.usesSprites ? start : Color::White());
  }
}

TEST_F(BoundWidgetsTest, AViewWithoutTheComponentItShowsOnSaysSoAndIgnoresItsValues) {
  struct Case {
    const char* message;
    std::function<void(engine::SceneObject&)> add;
  };
  const Case cases[] = {
      {"BoundGraphicColor on 'bare' has no UI graphic on its object",
       [this](engine::SceneObject& o) { Bound<quor::BoundGraphicColor>(o); }},
      {"BoundInputField on 'bare' has no input field on its object",
       [this](engine::SceneObject& o) { Bound<quor::BoundInputField>(o); }},
      {"BoundRadialImage on 'bare' has no UI image on its object",
       [this](engine::SceneObject& o) { Bound<quor::BoundRadialImage>(o); }},
      {"ButtonStatus on 'bare' has no UI image on its object",
       [this](engine::SceneObject& o) { Bound<quor::ButtonStatus>(o); }},
      {"TriggeredImageSprite on 'bare' has no UI image set or on its object",
       [](engine::SceneObject& o) { o.AddComponent<quor::TriggeredImageSprite>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The log is emptied for each row, so that the count of errors below covers one widget only.
    log.Clear();
    auto& bare = UiObject("bare");
    c.add(bare);
    player.Step();
    // The values include a flag, a fraction, a text and a colour, so each bound view is sent the
    // type it would normally show. The error count afterwards must still be 1: the missing
    // component is reported once, not again for each value.
    for (const Value& v : {Value::Of(true), Value::Of(0.5f), Text("x"), Value::Of(Color::Red()), Value()}) Show(v);
    EXPECT_TRUE(log.HasError(c.message));
    EXPECT_TRUE(log.HasError("it shows nothing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Removes the widget before the next row, whose object has the same name and whose widget
    // follows the same reading.
    engine::Destroy(bare);
  }
}

// A bool animation whose false and true sequences fade a graphic to red and to green.
class BoolAnimationTest : public BoundWidgetTest {
 protected:
  // Builds the smallest sequence that plays: one fade inside one parallel group. The fade points
  // at the object without owning it, so the object has to live as long as the animation. The curve
  // is linear from 0 to 1, so the colour is strictly between its ends while the fade runs.
  static Lumard::Binding::AsyncAnimationSequence FadeTo(engine::SceneObject& object, Color color) {
    Lumard::Binding::AsyncAnimation fade;
    fade.toAnimate = &object;
    fade.duration = 0.5f;
    fade.animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    fade.targetColorValue = color;
    fade.animationProcessor = std::make_shared<Lumard::Binding::AnimationProcessorGraphicColor>();
    Lumard::Binding::AsyncAnimationParallel group;
    group.animations.push_back(fade);
    Lumard::Binding::AsyncAnimationSequence sequence;
    sequence.animations.push_back(group);
    return sequence;
  }
  // The graphic is added before the widget, because the widget sets its first colour on it while
  // it is being created.
  engine::Graphic& Lamp(const std::string& name, bool invert) {
    auto& object = UiObject(name);
    auto& graphic = object.AddComponent<engine::Graphic>();
    Bound<quor::BoundBoolAnimation>(object, false, [&](quor::BoundBoolAnimation& w) {
      w.fields.falseAnimation = FadeTo(object, Color::Red());
      w.fields.trueAnimation = FadeTo(object, Color::Green());
      w.fields.invert = invert;
    });
    return graphic;
  }
};

TEST_F(BoolAnimationTest, TheFalseLookIsSetAtCreationAndAnyValueButAFalseFlagOrNoneCountsAsTrue) {
  engine::Graphic& plain = Lamp("plain", false);
  engine::Graphic& inverted = Lamp("inverted", true);
  // No step has run yet, so the look was set during creation. The inverted lamp is red too:
  // inversion does not apply to this first look, although none sent later turns that lamp green.
  EXPECT_EQ(plain.Color(), Color::Red());
  EXPECT_EQ(inverted.Color(), Color::Red());
  player.Step();
  // Off the hierarchy the sequences snap to their ends.
  plain.GetSceneObject().SetActive(false);
  // Inactive objects still receive bound values. As the sequences snap there, the loop below can
  // compare end colours right after Show.
  inverted.GetSceneObject().SetActive(false);
  struct Case {
    const char* name;
    Value value;
    bool isTrue;
  };
  // Only a false flag and none count as false; an empty text and the number 0 are values and count
  // as true. The rows alternate between true and false, so each one has to change both lamps and
  // cannot pass on the colour left by the row before.
  const Case cases[] = {{"a true flag", Value::Of(true), true}, {"a false flag", Value::Of(false), false},
                        {"an empty text", Text(""), true},      {"none", Value(), false},
                        {"a zero", Value::Of(0), true},         {"a false flag again", Value::Of(false), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.value);
    EXPECT_EQ(plain.Color(), c.isTrue ? Color::Green() : Color::Red());
    EXPECT_EQ(inverted.Color(), c.isTrue ? Color::Red() : Color::Green());
  }
}

TEST_F(BoolAnimationTest, OnAnActiveObjectTheSequencePlaysAndANewValueStopsTheRunningOne) {
  engine::Graphic& lamp = Lamp("lamp", false);
  player.Step();
  Show(Value::Of(true));
  // A single frame is much shorter than the fade's duration of 0.5, so the colour must have left
  // red without having reached green.
  player.Step();
  EXPECT_NE(lamp.Color(), Color::Red()) << "the run has begun";
  EXPECT_NE(lamp.Color(), Color::Green()) << "the run takes its time";
  ASSERT_TRUE(player.StepUntil([&] { return lamp.Color() == Color::Green(); }, 100));
  Show(Value::Of(false));
  // Three steps leave the fade to red unfinished, so the next value arrives while it is still
  // running.
  player.Step(3);
  const Color halfway = lamp.Color();
  EXPECT_NE(halfway, Color::Green());
  Show(Value::Of(true));
  ASSERT_TRUE(player.StepUntil([&] { return lamp.Color() == Color::Green(); }, 100));
  // Gives a run that was not stopped the frames it would need to write its red again after green
  // was reached.
  player.Step(60);
  EXPECT_EQ(lamp.Color(), Color::Green()) << "the stopped run never came back";
}

TEST_F(BoundWidgetsTest, AnInputFieldFollowsItsBindingAndReportsOnlyTheUsersEdits) {
  // The field covers x from 50 to 350 and y from 75 to 125, so the tap at (200, 100) further down
  // lands in its middle.
  auto& object = UiObject("field", {300, 50}, {50, 75});
  // Gives the canvas's raycaster a surface over the whole field for the pointer to hit.
  object.AddComponent<engine::Graphic>();
  auto& text = engine::CreateRect("text", &object.GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& label = text.GetSceneObject().AddComponent<engine::RichTextLabel>();
  auto& field = object.AddComponent<engine::InputField>([&](engine::InputField& f) { f.TextComponent(&label); });
  auto& recorder = engine::CreateObject("recorder").AddComponent<TextRecorder>();
  // Two channels are compared: this counter hears every change of the field's text, also those
  // made by the binding, while the recorder hears only the event of the bound widget.
  int fieldChanges = 0;
  field.onValueChanged.AddListener([&](const std::string&) { ++fieldChanges; });
  auto& view = Bound<quor::BoundInputField>(object, false, [&](quor::BoundInputField& w) {
    w.fields.OnValueChanged.AddPersistentListener(recorder, &TextRecorder::Record);
  });
  player.Step();
  EXPECT_EQ(view.InputField(), &field);

  Show(Text("Ada"));
  EXPECT_EQ(field.Text(), "Ada");
  // Setting the text from the binding does raise the field's own event, so the widget has to tell
  // its own writes from the user's before it raises the event the recorder listens to.
  EXPECT_EQ(fieldChanges, 1);
  EXPECT_TRUE(recorder.texts.empty()) << "the binding's own text never echoes back";

  // The user edits the field through the pointer and the keyboard.
  Tap({200, 100});
  keyboard->Type("!");
  player.Step();
  const std::string edited = field.Text();
  // The text is taken as found, since where the typed character lands depends on the caret after
  // the tap. The assertion makes sure that there was an edit at all.
  ASSERT_NE(edited, "Ada");
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{edited}));

  // The binding delivers the edited text back: nothing is set and nothing raised.
  Show(Value::Of(edited));
  EXPECT_EQ(view.LastValue(), edited);
  // One change came from the binding's first text and one from the typing; receiving the same text
  // back adds none. The value is still remembered as the last one.
  EXPECT_EQ(fieldChanges, 2);
  EXPECT_EQ(recorder.texts.size(), 1u);

  // Values that are no texts leave everything alone.
  Show(Value::Of(7));
  // None does not clear the field here, as the widget was bound with emptyOnNull off.
  Show(Value());
  EXPECT_EQ(field.Text(), edited);
  EXPECT_EQ(view.LastValue(), edited);
  EXPECT_EQ(recorder.texts.size(), 1u);
}

TEST_F(BoundWidgetsTest, ATriggeredImageShowsTheSpriteOfItsStateAndKeepsItForAStateWithoutOne) {
  const auto standard = SpriteOf(Color::White()), first = SpriteOf(Color::Red()), second = SpriteOf(Color::Green());
  auto& own = UiObject("own");
  auto& ownImage = own.AddComponent<engine::Image>();
  auto& elsewhere = UiObject("elsewhere");
  auto& otherImage = elsewhere.AddComponent<engine::Image>();
  auto configure = [&](quor::TriggeredImageSprite& w) {
    w.fields.defaultSprite = standard;
    w.fields.sprites = {first, second};
  };
  auto& onOwn = own.AddComponent<quor::TriggeredImageSprite>(configure);
  // This object has no image of its own, so the widget can only show on the one set in its field;
  // the other widget has to find the image beside it.
  auto& onOther = UiObject("states").AddComponent<quor::TriggeredImageSprite>([&](quor::TriggeredImageSprite& w) {
    configure(w);
    w.fields.image = &otherImage;
  });
  player.Step();
  EXPECT_EQ(onOwn.Image(), &ownImage);
  EXPECT_EQ(onOther.Image(), &otherImage);
  struct Case {
    int state;
    std::shared_ptr<engine::Sprite> shown;
  };
  // States 0 and 1 index the sprite list and -1 selects the default sprite. State 2 is past the
  // end, so the sprite of state 1 stays, and the last row shows that the widget still works after
  // that error.
  const Case cases[] = {{0, first}, {-1, standard}, {1, second}, {2, second}, {0, first}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    onOwn.TryGoToState(c.state);
    onOther.TryGoToState(c.state);
    EXPECT_EQ(ownImage.Sprite(), c.shown);
    EXPECT_EQ(otherImage.Sprite(), c.shown);
  }
  EXPECT_TRUE(log.HasError("has no sprite for state 2 (it has 2)"));
}

TEST_F(BoundWidgetsTest, TogglesTakeTheirStartValueAtStartUpAndTheirFlagsCanBeBound) {
  auto& toggles = engine::CreateObject("toggles");
  auto& on = toggles.AddComponent<quor::BoundToggle>([](quor::BoundToggle& t) { t.fields.awakeTrue = true; });
  auto& off = engine::CreateObject("off").AddComponent<quor::BoundToggle>();
  auto& selection = toggles.AddComponent<quor::ButtonSelectionToggler>();
  std::vector<std::string> changes;
  // The sender's type differs between the components and is not used, so one generic listener
  // serves all three. They write to one list, which keeps the order of changes across them.
  auto note = [&](auto*, const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
    changes.push_back(e.PropertyName + "=" + (e.NewValue.template As<bool>() ? "true" : "false"));
  };
  auto c1 = on.PropertyChanged.Connect(note);
  auto c2 = off.PropertyChanged.Connect(note);
  auto c3 = selection.PropertyChanged.Connect(note);
  // A button look follows each flag by its path.
  auto look = [&](Lumard::Binding::IBindingNotify& root, const char* path) -> engine::Image& {
    auto& object = UiObject(path);
    auto& image = object.AddComponent<engine::Image>();
    object.AddComponent<quor::ButtonStatus>([&](quor::ButtonStatus& w) {
      w.binding.bindingTarget =
          Lumard::Binding::Data::BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&root), path);
    });
    return image;
  };
  engine::Image& openLook = look(on, "IsActive");
  engine::Image& selectedLook = look(selection, "ButtonToggler");
  // The start value is applied when the component starts, not when it is added, which leaves time
  // to connect listeners and looks before the first change.
  EXPECT_FALSE(on.IsActive());
  player.Step();
  EXPECT_TRUE(on.IsActive());
  EXPECT_FALSE(off.IsActive());
  EXPECT_EQ(changes, (std::vector<std::string>{"IsActive=true"})) << "a start value equal to the flag says nothing";
  // No sprites are set on these looks, so ButtonStatus works with colours: grey for a true flag
  // and white for a false one.
  const Color grey(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(openLook.Color(), grey);
  EXPECT_EQ(selectedLook.Color(), Color::White());
  // Setting a flag raises its change at once, and the look follows without a step.
  selection.ButtonToggler(true);
  on.IsActive(false);
  EXPECT_EQ(selectedLook.Color(), grey);
  EXPECT_EQ(openLook.Color(), Color::White());
  EXPECT_EQ(changes.back(), "IsActive=false");
}

TEST_F(BoundWidgetsTest, SwitchingAtCreationEnablesTheFirstListThenDisablesTheSecondInOrder) {
  std::vector<engine::SceneObject*> objects;
  for (const char* name : {"a", "b", "c"}) objects.push_back(&engine::CreateObject(name));
  // The first two objects begin inactive and the third active, so each list has something to
  // change.
  objects[0]->SetActive(false);
  objects[1]->SetActive(false);
  auto& switcher = engine::CreateObject("switcher");
  // The switcher is made inactive before the component is added, which puts off its creation step
  // until the object is activated below. Otherwise the lists would be applied within AddComponent.
  switcher.SetActive(false);
  switcher.AddComponent<quor::AutoEnableOnAwake>([&](quor::AutoEnableOnAwake& a) {
    a.fields.objectsToEnable = {objects[0], objects[1]};
    // The second object is in both lists: it is enabled with the first and then disabled with this
    // one. In the reverse order it would end active.
    a.fields.objectsToDisable = {objects[1], objects[2]};
  });
  EXPECT_FALSE(objects[0]->ActiveSelf()) << "nothing happens before the creation";
  switcher.SetActive(true);
  EXPECT_TRUE(objects[0]->ActiveSelf());
  EXPECT_FALSE(objects[1]->ActiveSelf()) << "an object in both lists ends inactive";
  EXPECT_FALSE(objects[2]->ActiveSelf());
}

TEST_F(BoundWidgetsTest, AnIconScalesDownWithItsDepthToNothingAtTheMaximum) {
  auto& icon = engine::CreateObject("icon");
  auto& scaler = icon.AddComponent<quor::IconScaleOnZ>([](quor::IconScaleOnZ& s) { s.fields.maxZ = 10; });
  struct Case {
    float z, scale;
  };
  // The scale is 1 - z / maxZ on all three axes: with a maximum of 10, a z of 5 gives 0.5 and -5
  // gives 1.5, so there is no upper limit. Past the maximum it stops at 0, where 10.01 would
  // otherwise turn slightly negative and mirror the icon.
  for (const Case& c : {Case{0, 1}, Case{5, 0.5f}, Case{10, 0}, Case{10.01f, 0}, Case{-5, 1.5f}}) {
    SCOPED_TRACE(c.z);
    icon.GetTransform().LocalPosition({3, 4, c.z});
    player.Step();
    EXPECT_EQ(icon.GetTransform().LocalScale(), (engine::Vector3{c.scale, c.scale, c.scale}));
  }
  // With a maximum of 0 the formula has no usable divisor. The error must appear once over the
  // three steps, not once a frame, and the icon keeps the 1.5 of the last row.
  scaler.fields.maxZ = 0;
  player.Step(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.HasError("IconScaleOnZ on 'icon' needs a positive maxZ, not 0"));
  EXPECT_EQ(icon.GetTransform().LocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
}

}  // namespace
}  // namespace widget_tests
