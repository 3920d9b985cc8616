/*
 * Keeps the selected icon, its id and the neighbours' size marks in line with a snap-scrolling
 * list. The list's current index is the source: the id is that index as text, and the marks are
 * laid around it. ChangeIcon and ConfirmIcon hand the id to ProfileCreator, which changes the
 * profile or creates one.
 */
#include "app/shell/profile/IconsCarouselController.h"

#include "app/foundation/profile/ProfileCreator.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

ProfileCreator* Creator() {
  ProfileCreator* creator = ProfileCreator::Instance();
  if (!creator) engine::Log::Error("IconsCarouselController: no ProfileCreator in the scene.");
  return creator;
}

}  // namespace

void IconsCarouselController::SelectedIcon(engine::SceneObject* value) {
  // Done first, so the id is already up to date when the SelectedIcon change is announced.
  ManageCurrentIcon(value);
  SetProperty(selectedIcon_, engine::Ref<engine::SceneObject>(value), "SelectedIcon");
}

void IconsCarouselController::ManageCurrentIcon(engine::SceneObject*) {
  const engine::SnapScrollList* list = fields.scrollRect.Get();
  SelectedIconId(std::to_string(list ? list->CurrentIndex() : 0));
}

void IconsCarouselController::ResetScroll() {
  engine::SnapScrollList* list = fields.scrollRect.Get();
  if (!list) return;
  list->ScrollTo(0, true);
  // Raised also when the list stood on the first icon already, so the bound handlers run.
  list->onSelectionChanged.Invoke(list->CurrentObject());
}

void IconsCarouselController::ScrollTo(int index) {
  engine::SnapScrollList* list = fields.scrollRect.Get();
  if (!list) return;
  list->ScrollTo(index);
  // Object and id are read back from the list, not derived from the argument.
  SetProperty(selectedIcon_, engine::Ref<engine::SceneObject>(list->CurrentObject()), "SelectedIcon");
  SelectedIconId(std::to_string(list->CurrentIndex()));
}

// Corrects by one turn only: with twelve icons -1 becomes 11 and 12 becomes 0, but 24 becomes 12
// and is still off the ring.
int IconsCarouselController::CheckCorrectIndex(int index) const {
  if (index < 0) return index + kRingSize;
  if (index > static_cast<int>(fields.icons.size()) - 1) return index - kRingSize;
  return index;
}

Icon* IconsCarouselController::IconAt(int index) const {
  const int wrapped = CheckCorrectIndex(index);
  // Catches what one turn cannot mend, such as an empty or shorter icon list; an empty reference
  // also gives null, so callers test the result.
  if (wrapped < 0 || wrapped >= static_cast<int>(fields.icons.size())) return nullptr;
  return fields.icons[static_cast<size_t>(wrapped)].Get();
}

void IconsCarouselController::ManageScaled() {
  const engine::SnapScrollList* list = fields.scrollRect.Get();
  if (!list) return;
  const int i = list->CurrentIndex();
  // Old marks are cleared first, or icons passed earlier would keep theirs. With index 0 selected,
  // the pairs below fall on 9 and 3, 10 and 2, 11 and 1.
  for (const auto& icon : fields.icons)
    if (Icon* item = icon.Get()) item->ResetScaled();
  for (int side : {-3, 3})
    if (Icon* item = IconAt(i + side)) item->ScaledTertiary(true);
  for (int side : {-2, 2})
    if (Icon* item = IconAt(i + side)) item->ScaledSecondary(true);
  for (int side : {-1, 1})
    if (Icon* item = IconAt(i + side)) item->ScaledPrimary(true);
  if (Icon* item = IconAt(i)) item->Scaled(true);
}

void IconsCarouselController::ChangeIcon() {
  ProfileCreator* creator = Creator();
  if (!creator) return;
  // The id must be set before the call below, which takes no argument.
  creator->ProfileIconId(selectedIconId_);
  creator->ModifyProfileIcon();
}

void IconsCarouselController::ConfirmIcon(bool login) {
  ProfileCreator* creator = Creator();
  if (!creator) return;
  creator->ProfileIconId(selectedIconId_);
  creator->CreateProfile(login);
}

void IconsCarouselController::Describe(engine::PropertyTableBuilder<IconsCarouselController>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("SelectedIcon", &IconsCarouselController::SelectedIcon);
  table.Add("SelectedIconId", &IconsCarouselController::SelectedIconId);
}

}  // namespace quor
