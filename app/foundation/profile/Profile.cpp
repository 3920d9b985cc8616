/*
 * Builds a profile whose id comes from the clock alone, so two made within one second can get
 * equal ids until ProfileCreator replaces one.
 */
#include "app/foundation/profile/Profile.h"

#include "app/robot/useraction/UserActionIdTimeStamp.h"

namespace quor {

Profile::Profile(std::string name, std::string profileIconId) : id_(UserActionIdTimeStamp::GetCurrentTimeStamp()) {
  Name(std::move(name));
  ProfileIconId(std::move(profileIconId));
}

void Profile::Describe(engine::PropertyTableBuilder<Profile>& table) {
  table.Add("Id", &Profile::Id);
  table.Add("Name", &Profile::Name);
  table.Add("ProfileIconId", &Profile::ProfileIconId);
}

}  // namespace quor
