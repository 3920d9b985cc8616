#pragma once

#include <memory>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "app/foundation/profile/Profile.h"

namespace quor {

// One item of the profile list, bound to its profile: its buttons sign that profile in or delete it.
class ProfileSelection : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  // Signs the item's profile in; nothing while it holds none. The profile manager's errors pass on.
  void SelectProfile();
  // Deletes the item's profile; nothing while it holds none. The profile manager's errors pass on.
  void DeleteProfile();

  // The last bound value that was a profile.
  const std::shared_ptr<Profile>& BoundProfile() const { return _profile; }

 protected:
  // A new value that is a profile becomes the item's; any other value, none included, leaves it.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  std::shared_ptr<Profile> _profile;
};

}  // namespace quor
