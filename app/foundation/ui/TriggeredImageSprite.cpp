/*
 * Maps the state index chosen by the multi-state base to a sprite. The image is settled at
 * creation, where a configured one takes precedence over the object's own.
 */
#include "app/foundation/ui/TriggeredImageSprite.h"

#include "engine/core/Log.h"

namespace quor {

void TriggeredImageSprite::CopyEditorFields(const engine::Component& source) {
  MultiStateBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const TriggeredImageSprite&>(source).fields;
}

void TriggeredImageSprite::OnCreate() {
  MultiStateBoundBehaviour::OnCreate();
  image_ = fields.image ? fields.image : engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (!image_)
    engine::Log::Error("TriggeredImageSprite on '{}' has no UI image set or on its object; it shows nothing.", Name());
}

void TriggeredImageSprite::GoToState(int index) {
  engine::Image* image = image_.Get();
  if (!image) return;
  // A negative index means the default state. Handling it first also keeps the cast below from
  // turning it into a huge unsigned number.
  if (index < 0) {
    image->Sprite(fields.defaultSprite);
    return;
  }
  // With three sprites, states 0 to 2 are valid and state 3 is reported.
  if (static_cast<std::size_t>(index) >= fields.sprites.size()) {
    engine::Log::Error("TriggeredImageSprite on '{}' has no sprite for state {} (it has {}); the sprite stays.", Name(),
                       index, fields.sprites.size());
    return;
  }
  image->Sprite(fields.sprites[static_cast<std::size_t>(index)]);
}

}  // namespace quor
