#pragma once

#include "app/foundation/profile/Icon.h"

namespace quor {

// One course icon of the golf course picker: the course's best stroke count (7: no record) and
// whether it can be played. Every course is open: a record marks its course unlocked and nothing
// locks one.
class GolfCourseData : public Icon {
 public:
  static constexpr int kNoRecord = 7;

  struct Fields {
    // The course's 1-based number, under which course completion stores its record.
    int levelIndex = 0;
  };
  Fields fields;

  bool IsCourseUnlock() const { return unlocked_; }
  void IsCourseUnlock(bool value) { SetProperty(unlocked_, value, "IsCourseUnlock"); }
  // The record shown; setting it unlocks the course when levelIndex is 0 or the record held before
  // was not "no record" (an icon holds 0 before its first load, so every course loads unlocked).
  int StrokesToCompleteCourse() const { return strokes_; }
  void StrokesToCompleteCourse(int value);

  // Reads the course's stored record (7 when there is none) for the signed-in profile.
  void LoadRecord();

  ENGINE_COPY_FIELDS(GolfCourseData, fields)
  ENGINE_DESCRIBED(GolfCourseData)

 protected:
  void OnStart() override { LoadRecord(); }

 private:
  bool unlocked_ = false;
  int strokes_ = 0;
};

}  // namespace quor
