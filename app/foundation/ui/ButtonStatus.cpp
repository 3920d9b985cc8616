/*
 * Switches the image between two looks as the bound flag changes, using the sprites and colours
 * copied with the editor fields.
 */
#include "app/foundation/ui/ButtonStatus.h"

namespace quor {

void ButtonStatus::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const ButtonStatus&>(source).fields;
}

void ButtonStatus::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _image = FindOnOwnObject<engine::Image>("ButtonStatus", "UI image");
}

void ButtonStatus::OnTargetPropertyChanged(const engine::Value& sender,
                                           const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::Image* image = _image.Get();
  if (!image || e.NewValue.Kind() != engine::ValueKind::Bool) return;
  const bool enabled = e.NewValue.As<bool>();
  // One sprite alone is not enough: the colours are used then. Each branch changes only its own
  // property, so sprites leave the image's colour alone and colours leave its sprite.
  if (fields.enableSprite && fields.disableSprite)
    image->Sprite(enabled ? fields.enableSprite : fields.disableSprite);
  else
    image->Color(enabled ? fields.enableColor : fields.disableColor);
}

}  // namespace quor
