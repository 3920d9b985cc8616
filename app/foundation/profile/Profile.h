#pragma once

#include <optional>
#include <string>

#include "app/foundation/binding/BindingBase.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// One local user profile: an id, a name and the id of its icon. The name and icon are bindable, so
// the views that show a profile follow an edit; the id never changes once made.
class Profile : public Lumard::Binding::BindingBase {
 public:
  // An empty profile, as the JSON reader fills it.
  Profile() = default;
  // A new profile with this name and icon, whose id is the current time stamp.
  Profile(std::string name, std::string profileIconId);

  // Decimal digits: the UTC time in whole seconds at creation, raised when that id was taken.
  const std::string& Id() const { return id_; }
  void Id(std::string value) { id_ = std::move(value); }
  // The name as the user typed it; none when unset.
  const std::optional<std::string>& Name() const { return name_; }
  void Name(std::optional<std::string> value) { SetProperty(name_, value, "Name"); }
  // The id of the icon picked in the profile wizard; none when unset.
  const std::optional<std::string>& ProfileIconId() const { return profileIconId_; }
  void ProfileIconId(std::optional<std::string> value) { SetProperty(profileIconId_, value, "ProfileIconId"); }

  ENGINE_DESCRIBED(Profile)

 private:
  std::string id_;
  std::optional<std::string> name_;
  std::optional<std::string> profileIconId_;
};

}  // namespace quor
