/*
 * Passes bound sprites to the image view, which is looked up at creation, and optionally resizes
 * its own rectangle. Each enable resets the binding, and destruction sets a flag that shuts out
 * later values.
 */
#include "app/foundation/ui/BoundImage.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Sorvanto::UI::Misc {

void BoundImage::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundImage&>(source).fields;
}

void BoundImage::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  view_.Find(GetSceneObject());
}

void BoundImage::OnEnable() {
  SingleBoundBehaviour::OnEnable();
  ResetBinding();
}

// Marked here rather than in the binding's teardown: a re-enabled view tears its binding down too, to
// bind again, and must go on showing its values.
void BoundImage::OnDestroy() {
  SingleBoundBehaviour::OnDestroy();
  _destroyed = true;
}

void BoundImage::OnTargetPropertyChanged(const engine::Value& sender,
                                         const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  if (_destroyed) return;
  std::shared_ptr<engine::Sprite> sprite;
  // A shared value of another type leaves the sprite null, so it is handled like no value at all.
  if (e.NewValue.Kind() == engine::ValueKind::Shared)
    sprite = e.NewValue.TryAs<std::shared_ptr<engine::Sprite>>().value_or(nullptr);
  if (sprite) {
    view_.Show(sprite, fields.loadingIndicator);
    // The size comes from the whole texture: one of 256 by 128 pixels gives {256, 128}. A sprite
    // without a texture leaves the size alone.
    if (fields.resize && sprite->Texture())
      if (engine::RectTransform* rect = GetSceneObject().GetRectTransform())
        rect->SizeDelta(
            {static_cast<float>(sprite->Texture()->Width()), static_cast<float>(sprite->Texture()->Height())});
    return;
  }
  // Without emptyOnNull the previous picture stays.
  if (binding.emptyOnNull) view_.Clear(fields.loadingIndicator);
}

}  // namespace Morvane::Sorvanto::UI::Misc
