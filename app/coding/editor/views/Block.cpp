/*
 * Ties a view to its record and to the program player. Initialize stores the record and subscribes
 * to the player, while subclasses call ListenToData if they also need the record's changes. Each
 * player notification about the active blocks recolours the image, and OnDestroy undoes both
 * subscriptions. Two flags keep each subscription single.
 */
#include "app/coding/editor/views/Block.h"

#include <algorithm>
#include <utility>

#include "app/coding/ProgramPlayer.h"

namespace quor {

void Block::Initialize(std::shared_ptr<BlockData> newData) {
  data = std::move(newData);
  image_ = GetComponent<engine::Image>();
  if (image_ && data->IsPreview()) {
    engine::Color c = image_->Color();
    // Only the alpha changes, so a preview keeps the template's colour.
    c.a = 0.5f;
    image_->Color(c);
  }
  // The flag stops a repeated Initialize from adding the handler twice.
  if (auto* player = ProgramPlayer::Instance(); player && !listensToPlayer_) {
    player->PropertyChanged.Add<&Block::ProgramPlayer_PropertyChanged>(this);
    listensToPlayer_ = true;
  }
}

void Block::ListenToData() {
  if (listensToData_) return;
  data->PropertyChanged.Add<&Block::Data_PropertyChanged>(this);
  listensToData_ = true;
}

void Block::ChangeToInctive() {
  if (image_) image_->Color(look.inactiveColor);
}

void Block::ChangeToDefault() {
  if (image_) image_->Color(look.defaultColor);
}

void Block::ProgramPlayer_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                          const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName != "ActiveBlocks") return;
  auto* player = ProgramPlayer::Instance();
  if (!player) return;
  const auto& active = player->ActiveBlocks();
  // Ids are compared, not pointers, so views with different records but one id light up together.
  // An empty list dims the view.
  bool running = std::any_of(active.begin(), active.end(),
                             [&](const std::shared_ptr<BlockData>& b) { return b && b->Id() == data->Id(); });
  if (running) {
    ChangeToDefault();
  } else {
    ChangeToInctive();
  }
}

void Block::Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                 const Lumard::Binding::PropertyChangedEventArgs&) {}

void Block::OnDestroy() {
  if (listensToPlayer_) {
    // The player is looked up again because it may already be gone when the view is destroyed.
    if (auto* player = ProgramPlayer::Instance())
      player->PropertyChanged.Remove<&Block::ProgramPlayer_PropertyChanged>(this);
    listensToPlayer_ = false;
  }
  if (listensToData_) {
    // The record is shared and can outlive the view, so a handler left behind would be called on a
    // destroyed object.
    data->PropertyChanged.Remove<&Block::Data_PropertyChanged>(this);
    listensToData_ = false;
  }
}

}  // namespace quor
