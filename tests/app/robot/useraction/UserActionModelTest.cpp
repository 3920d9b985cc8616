/*
 * Checks the in-memory model of a recorded action: how its play span follows from its samples,
 * which objects it shares and which it copies, and how its index entry and id are formed. Two
 * small landmark types feed the same sample class, one with plain fields and one with accessors,
 * so both ways of reading coordinates are exercised. ListOf turns sample times into landmark lists
 * for the tests that build whole actions. The last two tests cover ids alone, both how they are
 * made from the clock and which texts pass as one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/robot/useraction/StrippedVector3.h"
#include "app/robot/useraction/TimedLandmark.h"
#include "app/robot/useraction/UserAction.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "app/robot/useraction/UserActionStripped.h"
#include "engine/core/Exceptions.h"

namespace quor {
namespace {

// Landmarks of the two shapes a pose tracker may hand out: plain fields, or accessors.
struct FieldLandmark {
  float x, y, z;
};
class AccessorLandmark {
 public:
  AccessorLandmark(float x, float y, float z) : x_(x), y_(y), z_(z) {}
  // The accessor shape a tracker's landmark may have (StrippedVector3 reads either), named as it names them.
  float x() const { return x_; }  // NOLINT(readability-identifier-naming)
  float y() const { return y_; }  // NOLINT(readability-identifier-naming)
  float z() const { return z_; }  // NOLINT(readability-identifier-naming)

 private:
  float x_, y_, z_;
};

// Makes one sample per time, with coordinates derived from it: 0.5 gives the point (0.5, 1, 1.5)
// at time 0.5. The list is new on each call, so two calls with equal times still give different
// objects.
UserAction::LandmarkListPtr ListOf(std::initializer_list<float> times) {
  auto list = std::make_shared<TimedLandmarkList>();
  for (float t : times) list->emplace_back(FieldLandmark{t, 2 * t, 3 * t}, t);
  return list;
}

TEST(UserActionModel, AnActionBuiltFromOneSampleStartsAndEndsAtItAndKeepsTheListsItWasGiven) {
  auto rightHip = ListOf({1.25f});
  // Same time as rightHip but a separate object, so the pointer comparisons below can tell which
  // list ended up where.
  auto other = ListOf({1.25f});
  UserAction action(rightHip, other, other, other, other, other, other, other, other, other);
  EXPECT_EQ(action.StartTime(), 1.25f);
  EXPECT_EQ(action.EndTime(), 1.25f);
  EXPECT_EQ(action.Duration(), 0.0f);
  EXPECT_EQ(action.RightHipLandmarks(), rightHip);  // The same list object, not a copy.
  EXPECT_EQ(action.LeftHipLandmarks2D(), other);
  EXPECT_FALSE(action.Name().has_value());
  EXPECT_FALSE(action.Mirrored());
  EXPECT_EQ(action.RotationList(), nullptr);
  // No id was set, so the constructor itself must have supplied a valid one.
  EXPECT_TRUE(UserActionIdTimeStamp::IsValidId(action.Id()));
}

TEST(UserActionModel, ThePlaySpanRunsFromTheFirstToTheLastRightHipSample) {
  // The other nine lists have their only sample at 9.0, outside the right hip's 0.5 to 2.0, so a
  // span that took them into account would show up in the end time.
  auto other = ListOf({9.0f});
  UserAction action(ListOf({0.5f, 0.75f, 2.0f}), other, other, other, other, other, other, other, other, other);
  EXPECT_EQ(action.StartTime(), 0.5f);
  EXPECT_EQ(action.EndTime(), 2.0f);
  EXPECT_EQ(action.Duration(), 1.5f);
}

TEST(UserActionModel, BuildingFromAnEmptyOrAbsentRightHipListFails) {
  auto other = ListOf({1.0f});
  // An empty list and a null one fail in the same way, because neither has a first sample to start
  // from.
  EXPECT_THROW(
      UserAction(std::make_shared<TimedLandmarkList>(), other, other, other, other, other, other, other, other, other),
      engine::ArgumentException);
  EXPECT_THROW(UserAction(nullptr, other, other, other, other, other, other, other, other, other),
               engine::ArgumentException);
}

TEST(UserActionModel, ANamedActionHasTheSpanItWasGivenAndNoLists) {
  // The third argument is the end time, not a length: 3.5 - 1.0 gives the duration of 2.5.
  UserAction action(std::string("Wave"), 1.0f, 3.5f);
  EXPECT_EQ(action.Name(), "Wave");
  EXPECT_EQ(action.Duration(), 2.5f);
  EXPECT_EQ(action.RightHipLandmarks(), nullptr);
  EXPECT_EQ(action.RotationList(), nullptr);
}

TEST(UserActionModel, SamplesCopyLandmarkCoordinatesAndARetimedSampleSharesItsVector) {
  TimedLandmark a(FieldLandmark{1, 2, 3}, 0.5f);
  TimedLandmark b(AccessorLandmark(4, 5, 6), 0.75f);
  EXPECT_EQ(*a.Landmark(), StrippedVector3(1, 2, 3));
  EXPECT_EQ(*b.Landmark(), StrippedVector3(4, 5, 6));
  // Retiming takes the vector from a and only the time from the new argument.
  TimedLandmark c(a, 2.0f);
  // This compares the pointers, not the coordinates, so a change made through one sample's vector
  // would be seen through the other.
  EXPECT_EQ(c.Landmark(), a.Landmark());
  EXPECT_EQ(c.Time(), 2.0f);
  EXPECT_EQ(ToVector3(*b.Landmark()), engine::Vector3(4, 5, 6));
  EXPECT_EQ(ToVector3(AccessorLandmark(7, 8, 9)), engine::Vector3(7, 8, 9));
  EXPECT_EQ(ToStrippedVector3(FieldLandmark{-1, 0, 1}), StrippedVector3(-1, 0, 1));
}

TEST(UserActionModel, AnIndexEntryCopiesIdAndNameAndAnswersTheMatcherInterface) {
  UserAction action(std::string("Dance"), 0, 1);
  UserActionStripped entry(action);
  // Reading through the base reference checks the interface that matching code sees, not just the
  // entry's own accessors.
  const ISTTMatchable& matchable = entry;
  EXPECT_EQ(matchable.Id(), action.Id());
  EXPECT_EQ(matchable.Name(), "Dance");
  EXPECT_EQ(entry.Index(), 0);

  // A recording without a name must give an entry with no name, not one with an empty name.
  UserAction fresh(std::nullopt, 0, 1);
  EXPECT_FALSE(UserActionStripped(fresh).Name().has_value());
}

TEST(UserActionIdTimeStamp, IdsAreWholeUtcSecondsSince1970AsDecimalDigits) {
  using namespace std::chrono;
  // The extra 999 milliseconds must be dropped; rounding would give 1700000001.
  EXPECT_EQ(UserActionIdTimeStamp::TimeStampOf(system_clock::time_point(seconds(1700000000)) + milliseconds(999)),
            "1700000000");
  // The clock is read on both sides of the call, so the test still holds when a second ticks over
  // in between.
  const auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  const auto id = std::stoll(UserActionIdTimeStamp::GetCurrentTimeStamp());
  const auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(id, before);
  EXPECT_LE(id, after);
}

TEST(UserActionIdTimeStamp, OnlyDecimalDigitsPassAsIds) {
  struct Case {
    const char* id;
    bool valid;
  };
  // 9223372036854775807 is the largest signed 64-bit value and still passes, while the 20-digit id
  // lies beyond it. The digits in the next to last row are full-width characters, which are not
  // the ASCII digits an id may hold.
  const Case cases[] = {
      {"1700000000", true},
      {"0", true},
      {"9223372036854775807", true},
      {"", false},
      {"12345678901234567890", false},
      {"../etc", false},
      {"17 00", false},
      {"-1", false},
      {"1e9", false},
      {"１２", false},
      {"12/34", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UserActionIdTimeStamp::IsValidId(c.id), c.valid) << c.id;
}

}  // namespace
}  // namespace quor
