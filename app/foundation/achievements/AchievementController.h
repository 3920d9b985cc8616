#pragma once

#include <memory>

#include "app/foundation/achievements/Achievement.h"
#include "app/foundation/binding/SingleBoundBehaviour.h"

namespace quor {

// One item of the trophy list, bound to its entry: tapping it opens the trophy popup.
class AchievementController : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  // Opens the trophy popup with the item's entry; nothing while it holds none or there is no popup manager.
  void SelectAchievement();

  // The last bound value that was an entry.
  const std::shared_ptr<CombinedAchievement>& Entry() const { return entry_; }

 protected:
  // A new value that is an entry becomes the item's; any other value leaves it.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  std::shared_ptr<CombinedAchievement> entry_;
};

}  // namespace quor
