/*
 * Types into two text fields through a simulated keyboard and checks the text, caret, focus and
 * events that result. The fixture logs field events through a recorder and the opening and closing
 * of the soft keyboard in a list of its own, so the tests can compare whole sequences. A field
 * must first be tapped to take the focus; after that each Type or Key call sends input and steps
 * one frame. Text set from code is checked against the same rules as typed text.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/input/SoftKeyboard.h"
#include "engine/ui/InputField.h"

using engine::InputContentType;
using engine::KeyCode;
using engine::KeyModifiers;
using ui_test::EventRecorder;
using ui_test::Lines;

namespace {

// Two 300 x 50 fields at (500, 350) and (500, 150), each showing its text through a test label.
class InputFieldTest : public ui_test::WidgetFixture {
 protected:
  InputFieldTest() {
    first_ = &MakeField("first", {500, 350}, &label_);
    second_ = &MakeField("second", {500, 150}, &secondLabel_);
    keyboardLog_.push_back(engine::SoftKeyboard::Get().Opened.Connect(
        [&](const engine::SoftKeyboardRequest& r) { softKeyboard_.push_back("open:" + r.text); }));
    keyboardLog_.push_back(engine::SoftKeyboard::Get().Closed.Connect([&] { softKeyboard_.push_back("close"); }));
  }

  // The label is written through the pointer before the field is added, because the setup lambda
  // reads it back from there.
  engine::InputField& MakeField(const std::string& name, engine::Vector2 centre, ui_test::TestLabel** label) {
    auto& rect = Panel(name, nullptr, centre, {300, 50});
    auto& text = Rect(name + " text", &rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    *label = &text.GetSceneObject().AddComponent<ui_test::TestLabel>();
    auto& hint = Rect(name + " hint", &rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* placeholder = &hint.GetSceneObject().AddComponent<engine::Graphic>();
    // The first call wins, so this stays the first field's placeholder even though both fields get
    // one.
    if (!placeholder_) placeholder_ = placeholder;
    return rect.GetSceneObject().AddComponent<engine::InputField>([&](engine::InputField& f) {
      f.TextComponent(*label);
      f.Placeholder(placeholder);
      f.onValueChanged.AddPersistentListener(*recorder_, &EventRecorder::ValueChanged);
      f.onEndEdit.AddPersistentListener(*recorder_, &EventRecorder::EndEdit);
      f.onSubmit.AddPersistentListener(*recorder_, &EventRecorder::Submit);
    });
  }

  // The step lets the field take the input before the caller checks anything. Without it the
  // expectations would run in the same frame as the key press.
  void Type(const std::string& text) {
    keyboard_->Type(text);
    player_.Step();
  }
  void Key(KeyCode key, KeyModifiers modifiers = KeyModifiers::None) {
    keyboard_->Press(key, modifiers);
    player_.Step();
  }

  engine::InputField* first_;
  engine::InputField* second_;
  ui_test::TestLabel* label_;
  ui_test::TestLabel* secondLabel_;
  std::vector<std::string> softKeyboard_;
  // Declared after softKeyboard_ and so destroyed before it, which matters because the connected
  // handlers write to that list.
  std::vector<engine::ScopedConnection> keyboardLog_;
  engine::Graphic* placeholder_ = nullptr;  // the first field's
};

TEST_F(InputFieldTest, TypingStopsAtTheCharacterLimitCountedInUtf16Units) {
  first_->CharacterLimit(5);
  Tap({500, 350});
  ASSERT_TRUE(first_->IsFocused());
  Type("abc");
  Type("\xF0\x9F\x98\x80");  // an emoji: two units
  Type("d");                 // the limit is reached
  EXPECT_EQ(first_->Text(), "abc\xF0\x9F\x98\x80");
  // Three units for "abc" and two for the emoji make exactly 5, so the "d" is refused and raises
  // no event. Backspace then removes both units of the emoji at once, back to 3.
  EXPECT_EQ(first_->CaretPosition(), 5);
  Key(KeyCode::Backspace);  // the whole emoji goes
  EXPECT_EQ(first_->Text(), "abc");
  EXPECT_EQ(label_->Text(), "abc");
  EXPECT_EQ(Recorded(), (Lines{"changed:abc", "changed:abc\xF0\x9F\x98\x80", "changed:abc"}));
}

// Ending by Enter raises submit and then end; ending by a tap elsewhere raises end alone. After
// Enter the field stays selected, which is why a second Enter can reopen it, and the keyboard
// request then carries the text so far.
TEST_F(InputFieldTest, EnterSubmitsAndEndsEditingAndATapAwayEndsItToo) {
  Tap({500, 350});
  Type("hi");
  Key(KeyCode::Return);
  EXPECT_FALSE(first_->IsFocused());
  Key(KeyCode::Return);  // still focused: Enter starts editing again
  EXPECT_TRUE(first_->IsFocused());
  Type("!");
  Tap({100, 50});  // nothing there: the focus goes
  EXPECT_FALSE(first_->IsFocused());
  EXPECT_EQ(events_->CurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(Recorded(), (Lines{"changed:hi", "submit:hi", "end:hi", "changed:hi!", "end:hi!"}));
  EXPECT_EQ(softKeyboard_, (Lines{"open:", "close", "open:hi", "close"}));
}

TEST_F(InputFieldTest, TabMovesTheFocusBetweenFieldsAndEscapeClosesTheKeyboardKeepingTheText) {
  Tap({500, 350});
  Type("a");
  Key(KeyCode::Tab);
  EXPECT_FALSE(first_->IsFocused());
  EXPECT_TRUE(second_->IsFocused());
  Type("b");
  Key(KeyCode::Tab, KeyModifiers::Shift);  // back to the first, wrapping around
  EXPECT_TRUE(first_->IsFocused());
  Key(KeyCode::Escape);
  EXPECT_FALSE(first_->IsFocused());
  EXPECT_EQ(first_->Text(), "a");
  EXPECT_EQ(second_->Text(), "b");
  // Each change of focus ends the edit of the field that is left, without a submit. Escape
  // likewise raises an end and no change, since the text stays.
  EXPECT_EQ(Recorded(), (Lines{"changed:a", "end:a", "changed:b", "end:b", "end:a"}));
  EXPECT_EQ(softKeyboard_, (Lines{"open:", "close", "open:", "close", "open:a", "close"}));
}

TEST_F(InputFieldTest, CaretKeysSelectAndEditAsOnADesktop) {
  Tap({500, 350});
  Type("hello world");
  // The caret goes from 11 to 6, so the word deletion takes units 0 to 6 and leaves it at 0 before
  // "world".
  Key(KeyCode::LeftArrow, KeyModifiers::Control);  // before "world"
  Key(KeyCode::Backspace, KeyModifiers::Control);  // "hello " goes
  EXPECT_EQ(first_->Text(), "world");
  Key(KeyCode::End);
  Key(KeyCode::LeftArrow, KeyModifiers::Shift);
  Key(KeyCode::LeftArrow, KeyModifiers::Shift);
  // The anchor stays where the selection began, at 5, while the focus moves left to 3. Typing
  // replaces that range, "ld".
  EXPECT_EQ(first_->SelectionAnchorPosition(), 5);
  EXPECT_EQ(first_->SelectionFocusPosition(), 3);
  Type("LD");
  EXPECT_EQ(first_->Text(), "worLD");
  Key(KeyCode::A, KeyModifiers::Control);
  Key(KeyCode::Delete);
  EXPECT_EQ(first_->Text(), "");
}

struct ContentCase {
  InputContentType type;
  const char* typed;
  const char* expected;
};

TEST_F(InputFieldTest, EachContentTypeKeepsOnlyWhatItAccepts) {
  // A rejected character is dropped and the rest goes on: in "-12-3.4x" the second minus, the
  // point and the x go, leaving -1234. The name row drops the leading space, one of the doubled
  // spaces and the trailing apostrophe, and sets capitals after a space or an apostrophe. The
  // e-mail row drops a leading dot, a repeated dot and a second @.
  const ContentCase cases[] = {
      {InputContentType::Standard, "a b\n-1", "a b-1"},  // a single line takes no line break
      {InputContentType::IntegerNumber, "-12-3.4x", "-1234"},
      {InputContentType::DecimalNumber, "-1.5.2", "-1.52"},
      {InputContentType::Alphanumeric, "ab_12 \xC3\xA8", "ab12"},
      {InputContentType::Name, " mARIO  d'ANGELO'", "Mario D'Angelo"},
      {InputContentType::EmailAddress, ".a..b@@c.it", "a.b@c.it"},
      {InputContentType::Password, "s3cr\xC3\xA8t", "s3cr\xC3\xA8t"},
  };
  Tap({500, 350});
  for (const auto& c : cases) {
    first_->ContentType(c.type);
    // Empties the field without an event, so the next row starts clean while the field keeps its
    // focus.
    first_->SetTextWithoutNotify("");
    Type(c.typed);
    EXPECT_EQ(first_->Text(), c.expected) << static_cast<int>(c.type);
  }
  // The password is shown masked, one mark per character.
  EXPECT_EQ(label_->Text(), "******");
}

TEST_F(InputFieldTest, TextSetInCodeFollowsTheRulesAndThePlaceholderShowsOnlyWhileEmpty) {
  engine::Graphic* placeholder = placeholder_;
  EXPECT_EQ(first_->Placeholder(), placeholder);
  EXPECT_TRUE(placeholder->Enabled());
  first_->ContentType(InputContentType::IntegerNumber);
  first_->CharacterLimit(3);
  // The filter comes before the limit: "12a345" becomes "12345" and then "123". Cutting to three
  // first would leave "12".
  first_->Text("12a345");
  EXPECT_EQ(first_->Text(), "123");
  EXPECT_FALSE(placeholder->Enabled());
  first_->Text("123");  // no change: nothing raised
  first_->SetTextWithoutNotify("");
  EXPECT_TRUE(placeholder->Enabled());
  // One event for three calls: setting the same text again and setting it without notification
  // both add nothing.
  EXPECT_EQ(Recorded(), (Lines{"changed:123"}));
  // A field that is not interactable does not start editing.
  first_->Interactable(false);
  Tap({500, 350});
  EXPECT_FALSE(first_->IsFocused());
  EXPECT_TRUE(softKeyboard_.empty());
}

}  // namespace
