#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextLabel.h"

namespace {

// A 600 x 60 field at (500, 250) showing its text on a rich-text label.
class InputFieldCaretTest : public ui_test::WidgetFixture {
 protected:
  InputFieldCaretTest() {
    auto& rect = Panel("field", nullptr, {500, 250}, {600, 60});
    auto& text = Rect("text", &rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label_ = &text.GetSceneObject().AddComponent<engine::RichTextLabel>([](engine::RichTextLabel& l) {
      l.FontSize(30);
      l.RaycastTarget(false);
    });
    field_ = &rect.GetSceneObject().AddComponent<engine::InputField>(
        [&](engine::InputField& f) { f.TextComponent(label_); });
  }

  void Type(const std::string& text) {
    keyboard_->Type(text);
    player_.Step();
  }

  engine::InputField* field_;
  engine::RichTextLabel* label_;
};

TEST_F(InputFieldCaretTest, TheFocusedFieldShowsItsCaretOnTheLabelAndTakesTagsAsText) {
  EXPECT_FALSE(label_->Caret());
  Tap({500, 250});
  ASSERT_TRUE(field_->IsFocused());
  Type("<b>hi");
  EXPECT_EQ(label_->Text(), "<b>hi");
  EXPECT_EQ(label_->GetParsedText().PlainText(), "<b>hi") << "the tag is shown as typed";
  ASSERT_TRUE(label_->Caret());
  EXPECT_EQ(label_->Caret()->caret, 5);
  EXPECT_TRUE(label_->Caret()->caretVisible);
  Tap({900, 400});  // away: the focus and the caret go
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_FALSE(label_->Caret());
}

TEST_F(InputFieldCaretTest, TheCaretBlinksAndAnEditShowsItAgainAtOnce) {
  Tap({500, 250});
  Type("abc");
  player_.StepSeconds(0.7);  // past the bright half of a blink at 0.85 per second
  ASSERT_TRUE(label_->Caret());
  EXPECT_FALSE(label_->Caret()->caretVisible);
  Type("d");
  EXPECT_TRUE(label_->Caret()->caretVisible);
}

TEST_F(InputFieldCaretTest, ATapOnTheTextPutsTheCaretAtTheCharacterItLandedOn) {
  Tap({500, 250});
  Type("abcdefgh");
  // The caret position between "d" and "e", as the label lays them out.
  engine::Rect between = label_->GetCaretRect(4);
  Tap({between.x + 1, between.y + between.height / 2});
  EXPECT_EQ(field_->CaretPosition(), 4);
  EXPECT_EQ(label_->Caret()->caret, 4);
}

TEST_F(InputFieldCaretTest, APasswordCaretCountsMaskCharactersNotUtf16Units) {
  field_->ContentType(engine::InputContentType::Password);
  Tap({500, 250});
  Type(
      "a\xF0\x9F\x98\x80"
      "b");  // three characters, four UTF-16 units
  EXPECT_EQ(label_->Text(), "***");
  EXPECT_EQ(field_->CaretPosition(), 4);
  EXPECT_EQ(label_->Caret()->caret, 3);
}

}  // namespace
