#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace quor {

// The platform's video player on a scene object, so that the components beside it reach one
// player: made when first asked for, shown in the raw image the scene names, and closed (its
// worker joined) when the component is destroyed.
class VideoPlayerComponent : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::RawImage> targetImage;  // optional: where the pictures are shown
  };
  Fields fields;
  ENGINE_COPY_FIELDS(VideoPlayerComponent, fields)

  // The player, made on first use; null once the component is destroyed.
  platform::VideoPlayer* Player();

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<platform::VideoPlayer> player_;
  bool destroyed_ = false;
};

}  // namespace quor
