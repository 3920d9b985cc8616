/*
 * Binds rich-text labels to a property that can hold values of different types and checks the text
 * each label ends up with. The fixture owns one Readings component; MakeLabel adds a view bound to
 * it, and a test then writes to Readings and reads the label back. A value set before the view has
 * started is delivered during player.Step(), a later one inside the setter, so a test steps once
 * before it relies on immediate updates. The current culture is shared state and is chosen before
 * the label is made.
 */
#include <optional>
#include <string>
#include <vector>

#include "BoundBehaviourFixtures.h"
#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/BoundStyledText.h"
#include "engine/text/Calendar.h"
#include "engine/text/CultureInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

using namespace bound_fixtures;
using binding_fixtures::LinkState;
using engine::CultureInfo;
using engine::DateTime;
using engine::TimeSpan;
using Lumard::Binding::BindingBehaviours::BoundStyledText;
using Lumard::Binding::Data::BindingTarget;

namespace {

// An observable component with one property of each kind a label shows.
class Readings : public Lumard::Binding::BindableComponentBase {
 public:
  engine::Value Reading() const { return reading_; }
  // The name given to SetProperty has to match the one registered in Describe and the path used by
  // MakeLabel, or a change would not reach the view.
  void Reading(engine::Value value) { SetProperty(reading_, value, "Reading"); }
  ENGINE_DESCRIBED(Readings)

 private:
  engine::Value reading_;
};

void Readings::Describe(engine::PropertyTableBuilder<Readings>& table) { table.Add("Reading", &Readings::Reading); }

// The result of FromParts is dereferenced directly, so the parts must form a real date.
DateTime Date(int y, int mo, int d, int h, int mi, int s) {
  return *engine::Calendar::FromParts(y, mo, d, h, mi, s, 0);
}

class StyledTextTest : public BoundTest {
 protected:
  StyledTextTest() {
    readings = &engine::CreateObject("readings").AddComponent<Readings>();
    player.Step();
  }

  // A label on a UI object with a view bound to Readings.Reading.
  BoundStyledText& MakeLabel(const std::string& format, bool emptyOnNull = false, bool withLabel = true) {
    engine::SceneObject& object = engine::CurrentWorld().CreateObject<engine::RectTransform>("label");
    // The label goes on before the view, because the view looks for it at its own creation.
    // Without one, the member keeps its previous value, which is null on a first call.
    if (withLabel) label = &object.AddComponent<engine::RichTextLabel>();
    return object.AddComponent<BoundStyledText>([&](BoundStyledText& v) {
      v.binding.bindingTarget = BindingTarget(NotifyRef(*readings), "Reading");
      v.binding.emptyOnNull = emptyOnNull;
      v.fields.formatString = format;
    });
  }

  Readings* readings = nullptr;
  engine::RichTextLabel* label = nullptr;
};

}  // namespace

TEST_F(StyledTextTest, ALabelShowsEachValueThroughItsPatternInTheRegionalCultureAndOtherValuesAsThemselves) {
  struct Case {
    const char* culture;
    const char* format;
    engine::Value value;
    const char* shown;
  };
  // A pattern of nothing but white space counts as no pattern, so 2.5 shows as 2,5. The string,
  // the enum and the boolean ignore 0.00: the text 3.14159 is not cut to 3.14. In the minutes and
  // seconds row, 83 seconds split into 1 minute and 23 seconds, hence 01:23.
  const std::vector<Case> cases = {
      {"", "0.00", engine::Value::Of(3.14159f), "3.14"},
      {"it-IT", "0.00", engine::Value::Of(3.14159f), "3,14"},
      {"en-US", "", engine::Value::Of(3.14159f), "3.14159"},
      {"it-IT", "", engine::Value::Of(3.14159f), "3,14159"},
      {"it-IT", " \t ", engine::Value::Of(2.5), "2,5"},
      {"it-IT", "N0", engine::Value::Of(1234567), "1.234.567"},
      {"en-US", "N0", engine::Value::Of(1234567u), "1,234,567"},
      {"en-US", "0.00", engine::Value::Of(std::string("3.14159")), "3.14159"},
      {"en-US", "0.00", engine::Value::Of(LinkState::Connected), "Connected"},
      {"it-IT", "0.00", engine::Value::Of(true), "True"},
      {"en-GB", "dd MMM yyyy", engine::Value::Of(Date(2024, 3, 5, 14, 7, 9)), "05 Mar 2024"},
      {"it-IT", "dddd d MMMM", engine::Value::Of(Date(2024, 3, 5, 14, 7, 9)), "martedì 5 marzo"},
      {"en-US", "", engine::Value::Of(Date(2024, 3, 5, 14, 7, 9)), "3/5/2024 2:07:09 PM"},
      {"it-IT", "", engine::Value::Of(Date(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09"},
      {"", "mm\\:ss", engine::Value::Of(TimeSpan::FromSeconds(83)), "01:23"},
      {"it-IT", "", engine::Value::Of(TimeSpan::FromSeconds(83.5)), "00:01:23.5000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " \"" + c.format + "\" " + c.shown);
    CultureInfo::SetCurrent(*CultureInfo::Find(c.culture));
    BoundStyledText& view = MakeLabel(c.format);
    readings->Reading(c.value);
    player.Step();
    EXPECT_EQ(label->Text(), c.shown) << "the first value, delivered at start-up";
    // Passing through none makes the next assignment a change from the stored value instead of the
    // same value again.
    readings->Reading(engine::Value());
    readings->Reading(c.value);
    EXPECT_EQ(label->Text(), c.shown) << "a change, shown before the setter returns";
    // Retires this case's view, which would otherwise stay bound to the same Readings and receive
    // the next case's values too.
    engine::Destroy(view.GetSceneObject());
  }
  // Text, enums and booleans pass by a number pattern silently, unlike the time span in the next
  // test.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(StyledTextTest, APatternTheValuesTypeRefusesShowsTheValueAsItIsWithOneWarning) {
  MakeLabel("0.00");
  // The view binds while the reading is still none, so both time spans below arrive as changes.
  player.Step();
  readings->Reading(engine::Value::Of(TimeSpan::FromSeconds(83)));
  readings->Reading(engine::Value::Of(TimeSpan::FromSeconds(84)));
  EXPECT_EQ(label->Text(), "00:01:24");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one warning, however often the value changes";
  EXPECT_TRUE(log.HasWarning("the format \"0.00\" does not apply to the value"));
}

TEST_F(StyledTextTest, ANoneValueClearsTheLabelOnlyWhenEmptyOnNullIsSet) {
  struct Case {
    bool emptyOnNull;
    const char* shown;
  };
  for (const Case& c : {Case{false, "3.14"}, Case{true, ""}}) {
    SCOPED_TRACE(c.emptyOnNull);
    BoundStyledText& view = MakeLabel("0.00", c.emptyOnNull);
    readings->Reading(engine::Value::Of(3.14159f));
    player.Step();
    // With emptyOnNull off this none leaves the text of the last value standing; with it on the
    // label is emptied.
    readings->Reading(engine::Value());
    EXPECT_EQ(label->Text(), c.shown);
    engine::Destroy(view.GetSceneObject());
  }
}

TEST_F(StyledTextTest, AViewWithoutALabelOnItsObjectReportsItAtCreationAndShowsNothing) {
  MakeLabel("0.00", true, false);
  readings->Reading(engine::Value::Of(1.5f));
  player.Step();
  readings->Reading(engine::Value::Of(2.5f));
  readings->Reading(engine::Value());
  EXPECT_TRUE(log.HasError("BoundStyledText on 'label' has no rich-text label on its object"));
  // The start-up value and the two changes after it add nothing to the one error from creation.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(StyledTextTest, ACopiedLabelKeepsItsPatternAndItsBindingAndWritesToItsOwnLabel) {
  BoundStyledText& view = MakeLabel("0.0");
  readings->Reading(engine::Value::Of(1.25f));
  player.Step();
  engine::SceneObject& copy = engine::Instantiate(view.GetSceneObject());
  // The copy's view needs a frame of its own to start and bind before the next change.
  player.Step();
  auto* copiedLabel = copy.GetComponent<engine::RichTextLabel>();
  ASSERT_NE(copiedLabel, nullptr);
  readings->Reading(engine::Value::Of(2.25f));
  EXPECT_EQ(copy.GetComponent<BoundStyledText>()->fields.formatString, "0.0");
  // The value 2.25 lies exactly between 2.2 and 2.3, so this also fixes the rounding: halves go
  // away from zero, not to the even digit.
  EXPECT_EQ(copiedLabel->Text(), "2.3");
  EXPECT_EQ(label->Text(), "2.3");
}
