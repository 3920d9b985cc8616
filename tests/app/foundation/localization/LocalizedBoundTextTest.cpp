/*
 * Checks how two kinds of label view turn a bound value into localized text: one can set the value
 * into a localized base text, the other looks up the value's text form directly. The fixture
 * writes the Italian texts, wakes the manager and makes one reading. Each test binds several
 * labels to that reading, steps the player once, then changes the reading and compares the labels
 * at once, without another step. Labels keep their text between changes, so the order of the
 * values is part of what is tested.
 */
#include <memory>
#include <string>

#include "app/foundation/ui/BoundLocalizeStyledText.h"
#include "app/foundation/ui/LocalizedBoundStyledText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "tests/app/foundation/localization/LocalizationFixture.h"
#include "tests/app/foundation/ui/BoundWidgetFixture.h"

namespace localization_tests {
namespace {

using engine::Value;
using widget_tests::AddBound;

Value Text(const char* text) { return Value::Of(std::string(text)); }

// The manager awake in Italian with texts for framing values, and a reading for the labels to bind.
class LocalizedBoundText : public Localization {
 protected:
  LocalizedBoundText() {
    // The key "3" tells the two views apart: for the number 3 one shows "3" and the other "tre".
    Write("it.json", R"({"hello": "Ciao", "score": "{0} punti su {0}", "blank": "  ", "3": "tre",
                        "hash": "n. # di #"})");
    Wake();
    reading = &engine::CreateObject("reading").AddComponent<widget_tests::Reading>();
  }

  // A label showing "as built" with a view of class W bound to the reading.
  template <class W>
  engine::RichTextLabel& Label(bool emptyOnNull, const std::function<void(W&)>& init = {}) {
    auto& object = engine::CurrentWorld().CreateObject<engine::RectTransform>("label");
    // The starting text lets a test tell a label that was left alone from one that was emptied.
    auto& label = object.AddComponent<engine::RichTextLabel>([](engine::RichTextLabel& l) { l.Text("as built"); });
    AddBound<W>(object, *reading, emptyOnNull, init);
    return label;
  }

  widget_tests::Reading* reading = nullptr;
};

TEST_F(LocalizedBoundText, AValueIsLocalizedAndSetIntoTheBaseTextAtEveryPlaceholder) {
  using quor::BoundLocalizeStyledText;
  engine::RichTextLabel& plain = Label<BoundLocalizeStyledText>(false);
  engine::RichTextLabel& framed =
      Label<BoundLocalizeStyledText>(false, [](BoundLocalizeStyledText& v) { v.fields.baseLocalizationKey = "score"; });
  engine::RichTextLabel& hashed = Label<BoundLocalizeStyledText>(false, [](BoundLocalizeStyledText& v) {
    v.fields.baseLocalizationKey = "hash";
    v.fields.baseLocalizationPlaceholder = "#";
  });
  engine::RichTextLabel& emptied =
      Label<BoundLocalizeStyledText>(true, [](BoundLocalizeStyledText& v) { v.fields.baseLocalizationKey = "score"; });
  // The reading has been given no value yet, so this step shows what each label does with none.
  player.Step();
  EXPECT_EQ(plain.Text(), "as built") << "no value leaves the label without emptyOnNull";
  EXPECT_EQ(emptied.Text(), "");
  struct Case {
    const char* name;
    Value value;
    const char *plain, *framed, *hashed, *emptied;
  };
  // The rows share the same four labels and must run in this order. The last row expects
  // "no.such.key" because the row before it left that text there. A value whose text is blank
  // empties the framed labels too, so "punti su" is not shown around nothing.
  const Case cases[] = {
      {"a key", Text("hello"), "Ciao", "Ciao punti su Ciao", "n. Ciao di Ciao", "Ciao punti su Ciao"},
      {"a number, not localized", Value::Of(3), "3", "3 punti su 3", "n. 3 di 3", "3 punti su 3"},
      {"a key whose text is blank", Text("blank"), "", "", "", ""},
      {"a key without a text", Text("no.such.key"), "no.such.key", "no.such.key punti su no.such.key",
       "n. no.such.key di no.such.key", "no.such.key punti su no.such.key"},
      {"none", Value(), "no.such.key", "no.such.key punti su no.such.key", "n. no.such.key di no.such.key", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reading->Current(c.value);
    EXPECT_EQ(plain.Text(), c.plain);
    EXPECT_EQ(framed.Text(), c.framed);
    EXPECT_EQ(hashed.Text(), c.hashed);
    EXPECT_EQ(emptied.Text(), c.emptied);
  }
}

TEST_F(LocalizedBoundText, ALocalizedBoundLabelShowsTheTextOfItsValuesTextForm) {
  using quor::LocalizedBoundStyledText;
  engine::RichTextLabel& keeping = Label<LocalizedBoundStyledText>(false);
  engine::RichTextLabel& emptying = Label<LocalizedBoundStyledText>(true);
  player.Step();
  EXPECT_EQ(keeping.Text(), "as built");
  EXPECT_EQ(emptying.Text(), "");
  reading->Current(Text("hello"));
  EXPECT_EQ(keeping.Text(), "Ciao");
  reading->Current(Value::Of(3));
  EXPECT_EQ(keeping.Text(), "tre") << "a number's text form is a key too";
  EXPECT_EQ(emptying.Text(), "tre");
  // Losing the value leaves the last text, "tre", and does not bring back "as built".
  reading->Current(Value());
  EXPECT_EQ(keeping.Text(), "tre");
  EXPECT_EQ(emptying.Text(), "");
}

}  // namespace
}  // namespace localization_tests
