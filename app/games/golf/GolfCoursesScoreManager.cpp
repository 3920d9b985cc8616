/*
 * Turns the picker's selected icon id into a position, then copies that course's record and unlock
 * flag into the picker's own properties and remembers the course as the current one.
 */
#include "app/games/golf/GolfCoursesScoreManager.h"

#include <charconv>

namespace quor {

int GolfCoursesScoreManager::SelectedPosition() const {
  const std::string& id = SelectedIconId();
  int position = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), position);
  // The whole id must parse: "3" gives 3, "3a" gives 0. A minus sign parses too, so
  // GetCourseStrokesTest checks the lower bound.
  return error == std::errc() && end == id.data() + id.size() ? position : 0;
}

void GolfCoursesScoreManager::GetCourseStrokes() { GetCourseStrokesTest(SelectedPosition()); }

void GolfCoursesScoreManager::GetCourseStrokesTest(int position) {
  if (position < 0 || position >= static_cast<int>(fields.icons.size())) return;
  auto* course = dynamic_cast<GolfCourseData*>(fields.icons[static_cast<size_t>(position)].Get());
  if (!course) return;
  current_ = engine::Ref<GolfCourseData>(course);
  SelectedCourseStrokes(course->StrokesToCompleteCourse());
  IsCoursePlayable(course->IsCourseUnlock());
}

void GolfCoursesScoreManager::Describe(engine::PropertyTableBuilder<GolfCoursesScoreManager>& table) {
  table.Base<IconsCarouselController>();
  table.Add("SelectedCourseStrokes", &GolfCoursesScoreManager::SelectedCourseStrokes);
  table.Add("IsCoursePlayable", &GolfCoursesScoreManager::IsCoursePlayable);
}

}  // namespace quor
