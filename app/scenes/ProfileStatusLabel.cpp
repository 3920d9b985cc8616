#include "app/scenes/ProfileStatusLabel.h"

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "engine/font/RichTextParser.h"

namespace quor {

void ProfileStatusLabel::OnUpdate() {
  engine::RichTextLabel* label = fields.label.Get();
  const ProfileManager* profiles = ProfileManager::Instance();
  if (!label || !profiles) return;
  std::string text = "No profile is signed in";
  if (profiles->SignedIn() && profiles->CurrentProfile()) {
    // The name is shown as typed: the label reads rich text, so its tags are escaped.
    text = "Profile: <b>" + engine::RichTextParser::Escape(profiles->CurrentProfile()->Name().value_or("")) + "</b>";
    if (const AchievementManager* trophies = AchievementManager::Instance())
      text += "   Trophies: " + trophies->AchievementNumberString();
  }
  // Only a change reaches the label, so an idle screen costs no redraw.
  if (text == shown_) return;
  shown_ = text;
  label->Text(text);
}

}  // namespace quor
