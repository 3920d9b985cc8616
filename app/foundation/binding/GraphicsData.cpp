/*
 * Takes a snapshot of a live graphic, which BoundUIGraphics uses as the start of a blend and as a
 * captured default look.
 */
#include "app/foundation/binding/GraphicsData.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichTextLabel.h"

namespace Lumard::Binding::BindingBehaviours {

GraphicsData::GraphicsData(engine::Graphic& from) : graphic(&from), color(from.Color()) {
  // A destroyed asset reads as absent, as everywhere else in values.
  if (auto* raw = dynamic_cast<engine::RawImage*>(&from)) {
    // Left null, the texture makes SetGraphic blend only the colour, and the raw image keeps what
    // it shows.
    if (raw->Texture() && !raw->Texture()->IsDestroyed()) texture2D = raw->Texture();
  } else if (auto* image = dynamic_cast<engine::Image*>(&from)) {
    if (image->Sprite() && !image->Sprite()->IsDestroyed()) sprite = image->Sprite();
  } else if (auto* label = dynamic_cast<engine::RichTextLabel*>(&from)) {
    text = label->Text();
  }
}

}  // namespace Lumard::Binding::BindingBehaviours
