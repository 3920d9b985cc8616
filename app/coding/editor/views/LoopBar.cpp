/*
 * Colours a loop's bar by what the player is running. The image is cached on creation, and from
 * OnStart on, each "ActiveBlocks" notice makes the bar take the default colour if a block with its
 * Id is in the player's list, or the inactive colour if not. OnDestroy ends the subscription, and
 * listens_ records that there is one to end.
 */
#include "app/coding/editor/views/LoopBar.h"

#include <algorithm>

#include "app/coding/ProgramPlayer.h"

namespace quor {

void LoopBar::OnCreate() { image_ = GetComponent<engine::Image>(); }

void LoopBar::OnStart() {
  if (auto* player = ProgramPlayer::Instance()) {
    player->PropertyChanged.Add<&LoopBar::ProgramPlayer_PropertyChanged>(this);
    listens_ = true;
  }
}

void LoopBar::OnDestroy() {
  if (!listens_) return;
  if (auto* player = ProgramPlayer::Instance())
    player->PropertyChanged.Remove<&LoopBar::ProgramPlayer_PropertyChanged>(this);
  listens_ = false;
}

void LoopBar::ChangeToDefaultColor() {
  if (image_) image_->Color(fields.defaultColor);
}
void LoopBar::RestoreDefaultColor() { ChangeToDefaultColor(); }
void LoopBar::ChangeToInctiveColor() {
  if (image_) image_->Color(fields.inactiveColor);
}

void LoopBar::ProgramPlayer_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                            const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName != "ActiveBlocks") return;
  auto* player = ProgramPlayer::Instance();
  if (!player) return;
  const auto& active = player->ActiveBlocks();
  // Null entries are skipped before their id is read, and an empty list counts as not running.
  bool running = std::any_of(active.begin(), active.end(),
                             [&](const std::shared_ptr<BlockData>& b) { return b && b->Id() == Id; });
  if (running) {
    ChangeToDefaultColor();
  } else {
    ChangeToInctiveColor();
  }
}

}  // namespace quor
