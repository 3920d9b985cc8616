#pragma once

#include <string>
#include <vector>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/profile/Icon.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SnapScrollList.h"

namespace quor {

// The picker of one icon on a ring of twelve: the snap-scrolling list holds the icons, the selected
// one and its neighbours up to three places away are marked for their views, and the selection
// becomes a new or the signed-in profile's icon. The golf course picker derives from it.
class IconsCarouselController : public Lumard::Binding::BindableComponentBase {
 public:
  // The ring arithmetic counts on exactly this many icons.
  static constexpr int kRingSize = 12;

  struct Fields {
    engine::Ref<engine::SnapScrollList> scrollRect;
    std::vector<engine::Ref<Icon>> icons;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(IconsCarouselController, fields)

  const engine::Ref<engine::SceneObject>& SelectedIcon() const { return selectedIcon_; }
  // Set with the object of the list's selection: SelectedIconId follows the list's current index first.
  void SelectedIcon(engine::SceneObject* value);
  const std::string& SelectedIconId() const { return selectedIconId_; }
  void SelectedIconId(const std::string& value) { SetProperty(selectedIconId_, value, "SelectedIconId"); }

  // SelectedIconId := the list's current index in decimal (the argument is not used).
  void ManageCurrentIcon(engine::SceneObject* selectedIcon);
  // Moves the list to the first icon at once and raises its selection event, also when it stood there.
  void ResetScroll();
  // Scrolls the list to the icon and selects it.
  void ScrollTo(int index);
  // Marks the selected icon and its neighbours one, two and three places away around the ring.
  void ManageScaled();
  // An index one ring off brought back onto the ring (below 0: +12; past the last icon: -12).
  int CheckCorrectIndex(int index) const;
  // The signed-in profile takes the selected icon.
  void ChangeIcon();
  // A new profile with the confirmed name and the selected icon, signed in when `login` is set.
  void ConfirmIcon(bool login);

  ENGINE_DESCRIBED(IconsCarouselController)

 private:
  Icon* IconAt(int index) const;

  engine::Ref<engine::SceneObject> selectedIcon_;
  std::string selectedIconId_ = "0";
};

}  // namespace quor
