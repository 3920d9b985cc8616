#pragma once

#include "app/games/golf/GolfCourseData.h"
#include "app/shell/profile/IconsCarouselController.h"

namespace quor {

// The golf course picker: the icon picker over the course icons, showing the record and the
// unlock flag of the selected course.
class GolfCoursesScoreManager : public IconsCarouselController {
 public:
  // The selected course's record (7: none) and whether it can be played.
  int SelectedCourseStrokes() const { return selectedStrokes_; }
  void SelectedCourseStrokes(int value) { SetProperty(selectedStrokes_, value, "SelectedCourseStrokes"); }
  bool IsCoursePlayable() const { return playable_; }
  void IsCoursePlayable(bool value) { SetProperty(playable_, value, "IsCoursePlayable"); }
  // The course icon whose record a completed course updates.
  GolfCourseData* CurrentCourseData() const { return current_.Get(); }

  // The selected icon becomes the current course data, and its record and unlock flag are shown.
  void GetCourseStrokes();
  // The same for the icon at the 0-based `position`; a position without a course icon is ignored.
  void GetCourseStrokesTest(int position);
  // The 0-based position of the selected icon (SelectedIconId), 0 when it is not a number.
  int SelectedPosition() const;

  ENGINE_DESCRIBED(GolfCoursesScoreManager)

 protected:
  // The list does not report the selection it opens on, so each time the course list opens its
  // record and play button are read for the selected course; the first time only once started,
  // after the course icons (made before the picker) have loaded their records.
  void OnEnable() override {
    if (Started()) GetCourseStrokes();
  }
  void OnStart() override { GetCourseStrokes(); }

 private:
  int selectedStrokes_ = GolfCourseData::kNoRecord;
  bool playable_ = false;
  engine::Ref<GolfCourseData> current_;
};

}  // namespace quor
