/*
 * Loads a course's stored stroke count into the icon's bindable properties. Loading goes through
 * the same setter that a finished course uses, so both can raise the unlock flag.
 */
#include "app/games/golf/GolfCourseData.h"

#include "app/foundation/storage/AppFiles.h"
#include "app/games/golf/GolfGameManager.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

void GolfCourseData::StrokesToCompleteCourse(int value) {
  // Taken before SetProperty overwrites strokes_, since the test below needs the old record.
  const int before = strokes_;
  SetProperty(strokes_, value, "StrokesToCompleteCourse");
  if (fields.levelIndex == 0 || before != kNoRecord) IsCourseUnlock(true);
}

void GolfCourseData::LoadRecord() {
  const platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  const std::string key = GolfGameManager::CourseRecordKey(fields.levelIndex);
  StrokesToCompleteCourse(prefs ? prefs->GetInt(key, kNoRecord) : kNoRecord);
}

void GolfCourseData::Describe(engine::PropertyTableBuilder<GolfCourseData>& table) {
  table.Base<Icon>();
  table.Add("IsCourseUnlock", &GolfCourseData::IsCourseUnlock);
  table.Add("StrokesToCompleteCourse", &GolfCourseData::StrokesToCompleteCourse);
}

}  // namespace quor
