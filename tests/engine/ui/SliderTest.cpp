#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/Slider.h"

using engine::Vector2;
using ui_test::EventRecorder;
using ui_test::Lines;

namespace {

// A 200 x 20 track at (500, 250), so x 400..600 runs over the range, with handles of 20 x 20.
class SliderTest : public ui_test::WidgetFixture {
 protected:
  engine::RectTransform& Handle(const std::string& name, engine::RectTransform& track) {
    return Rect(name, &track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
  }

  engine::Slider& MakeSlider(float min, float max, bool whole, engine::SliderDirection direction) {
    auto& track = Panel("slider", nullptr, {500, 250}, {200, 20});
    handle_ = &Handle("handle", track);
    fill_ = &Rect("fill", &track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return track.GetSceneObject().AddComponent<engine::Slider>([&](engine::Slider& s) {
      s.HandleRect(handle_);
      s.FillRect(fill_);
      s.Direction(direction);
      s.MinValue(min);
      s.MaxValue(max);
      s.WholeNumbers(whole);
      s.onValueChanged.AddPersistentListener(*recorder_, &EventRecorder::Float);
    });
  }

  engine::RangeSlider& MakeRange() {
    auto& track = Panel("range", nullptr, {500, 250}, {200, 20});
    low_ = &Handle("low", track);
    high_ = &Handle("high", track);
    fill_ = &Rect("fill", &track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return track.GetSceneObject().AddComponent<engine::RangeSlider>([&](engine::RangeSlider& s) {
      s.LowHandleRect(low_);
      s.HighHandleRect(high_);
      s.FillRect(fill_);
      s.onValueChanged.AddPersistentListener(*recorder_, &EventRecorder::Range);
    });
  }

  engine::RectTransform* handle_ = nullptr;
  engine::RectTransform* low_ = nullptr;
  engine::RectTransform* high_ = nullptr;
  engine::RectTransform* fill_ = nullptr;
};

TEST_F(SliderTest, ATapOnTheTrackJumpsThereAndADragFollowsTheFingerFromItsFirstMovement) {
  auto& slider = MakeSlider(0, 10, false, engine::SliderDirection::LeftToRight);
  pointer_->Press({450, 250});
  pointer_->MoveTo({452, 250});  // below the drag threshold: a slider follows anyway
  pointer_->MoveTo({550, 250});
  pointer_->MoveTo({700, 250});  // past the end: the value stops at the maximum
  pointer_->Release();
  RunPointer();
  EXPECT_EQ(Recorded(), (Lines{"float:2.5", "float:2.6", "float:7.5", "float:10"}));
  EXPECT_FLOAT_EQ(slider.Value(), 10);
  // The fill spans the whole track and the handle sits at its end.
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 1);
  EXPECT_FLOAT_EQ(handle_->AnchorMin().x, 1);
}

TEST_F(SliderTest, GrippingTheHandleOffCentreDoesNotMakeItJump) {
  auto& slider = MakeSlider(0, 1, false, engine::SliderDirection::LeftToRight);
  slider.SetValueWithoutNotify(0.5f);  // the handle spans x 490..510
  Drag({505, 250}, {525, 250}, 2);
  EXPECT_EQ(Recorded(), (Lines{"float:0.55", "float:0.6"}));
}

struct DirectionCase {
  engine::SliderDirection direction;
  Vector2 size;
  Vector2 tap;
  float expected;
};

TEST_F(SliderTest, EveryDirectionMapsTheTapOntoTheValueWithWholeNumbersRounded) {
  const DirectionCase cases[] = {
      {engine::SliderDirection::LeftToRight, {200, 20}, {430, 250}, 2},  // 0.15 of 0..10
      {engine::SliderDirection::RightToLeft, {200, 20}, {430, 250}, 9},  // 0.85
      {engine::SliderDirection::BottomToTop, {20, 200}, {500, 200}, 3},  // 0.25
      {engine::SliderDirection::TopToBottom, {20, 200}, {500, 200}, 8},  // 0.75
  };
  for (const auto& c : cases) {
    auto& slider = MakeSlider(0, 10, true, c.direction);
    static_cast<engine::RectTransform&>(slider.GetTransform()).SizeDelta(c.size);
    Tap(c.tap);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected) << static_cast<int>(c.direction);
    engine::Destroy(slider.GetSceneObject());
  }
}

TEST_F(SliderTest, ValuesSetInCodeAreClampedAndOnlyChangesAreRaised) {
  auto& slider = MakeSlider(0, 10, false, engine::SliderDirection::LeftToRight);
  slider.Value(12);
  slider.Value(10);
  slider.Value(std::numeric_limits<float>::quiet_NaN());
  slider.SetValueWithoutNotify(4);
  slider.MaxValue(3);  // the value follows the new limit, with its change raised
  slider.Interactable(false);
  Tap({450, 250});
  EXPECT_EQ(Recorded(), (Lines{"float:10", "float:3"}));
}

TEST_F(SliderTest, RangeHandlesStopAtEachOtherAndTheFillSpansBetweenThem) {
  auto& range = MakeRange();
  range.SetValuesWithoutNotify(0.25f, 0.75f);  // handles at x 450 and 550
  Drag({450, 250}, {600, 250}, 3);             // the low handle is pushed against the high one
  EXPECT_FLOAT_EQ(range.LowValue(), 0.75f);
  EXPECT_FLOAT_EQ(range.HighValue(), 0.75f);
  EXPECT_EQ(Recorded(), (Lines{"range:0.5-0.75", "range:0.75-0.75"}));
  // With the handles on each other, the drag's direction picks the one that moves.
  Drag({550, 250}, {450, 250}, 2);
  EXPECT_FLOAT_EQ(range.LowValue(), 0.25f);
  EXPECT_FLOAT_EQ(range.HighValue(), 0.75f);
  Drag({550, 250}, {580, 250}, 1);
  EXPECT_FLOAT_EQ(range.HighValue(), 0.9f);
  EXPECT_FLOAT_EQ(fill_->AnchorMin().x, 0.25f);
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.9f);
}

TEST_F(SliderTest, ATapOnTheRangeTrackMovesTheNearerHandleAndCodeValuesAreOrdered) {
  auto& range = MakeRange();
  range.SetValuesWithoutNotify(0.2f, 0.6f);
  Tap({560, 250});  // 0.8: nearer the high handle
  EXPECT_FLOAT_EQ(range.HighValue(), 0.8f);
  range.SetValues(0.9f, 0.1f);
  EXPECT_FLOAT_EQ(range.LowValue(), 0.1f);
  EXPECT_FLOAT_EQ(range.HighValue(), 0.9f);
  range.HighValue(0.05f);  // a high value below the low one stops at it
  EXPECT_FLOAT_EQ(range.HighValue(), 0.1f);
  range.SetLimits(0.5f, 0.2f);  // limits given the wrong way round are put in order
  EXPECT_FLOAT_EQ(range.LowValue(), 0.2f);
  EXPECT_FLOAT_EQ(range.HighValue(), 0.2f);
}

}  // namespace
