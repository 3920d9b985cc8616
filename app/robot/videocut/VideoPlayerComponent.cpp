/*
 * Creates the player on the first request and refuses to create another after OnDestroy, so a late
 * caller gets null.
 */
#include "app/robot/videocut/VideoPlayerComponent.h"

namespace quor {

platform::VideoPlayer* VideoPlayerComponent::Player() {
  if (destroyed_) return nullptr;
  if (!player_) {
    player_ = std::make_unique<platform::VideoPlayer>();
    if (fields.targetImage) player_->TargetImage(fields.targetImage);
  }
  return player_.get();
}

void VideoPlayerComponent::OnDestroy() {
  destroyed_ = true;
  player_.reset();
}

}  // namespace quor
