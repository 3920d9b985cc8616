/*
 * Ties a button's usability and opacity to the length of the name held by ProfileCreator. Start
 * subscribes to the creator's name event and applies the disabled state; each event rereads the
 * name and applies the verdict, and destruction unsubscribes.
 */
#include "app/shell/profile/EnableOnStringNotEmpty.h"

#include "app/foundation/profile/ProfileCreator.h"
#include "engine/text/Utf16Text.h"

namespace quor {

// Both ends count: 20 units pass, 0 and 21 do not.
bool EnableOnStringNotEmpty::IsAcceptedName(const std::string& name) {
  const size_t length = engine::Utf16Text::Length(name);
  return length >= 1 && length <= kMaxNameLength;
}

void EnableOnStringNotEmpty::OnStart() {
  if (ProfileCreator* creator = ProfileCreator::Instance()) {
    creator->NameChanged.Add(this, &EnableOnStringNotEmpty::ManageButton);
    subscribed_ = true;
  }
  button_ = GetComponent<engine::Button>();
  group_ = GetComponent<engine::CanvasGroup>();
  // Disabled until the next name change, also when the creator holds a valid name already.
  Apply(false);
}

void EnableOnStringNotEmpty::OnDestroy() {
  if (!subscribed_) return;
  // Looked up again, not kept from the start, because the creator may be gone by now.
  if (ProfileCreator* creator = ProfileCreator::Instance())
    creator->NameChanged.Remove(this, &EnableOnStringNotEmpty::ManageButton);
}

void EnableOnStringNotEmpty::ManageButton() {
  const ProfileCreator* creator = ProfileCreator::Instance();
  Apply(creator && IsAcceptedName(creator->ProfileName()));
}

void EnableOnStringNotEmpty::Apply(bool enabled) {
  if (engine::Button* button = button_.Get()) button->Interactable(enabled);
  if (engine::CanvasGroup* group = group_.Get()) group->Alpha(enabled ? 1.0f : 0.5f);
}

}  // namespace quor
