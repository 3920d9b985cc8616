#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Lumard::Binding::BindingBehaviours {

// The look of one UI graphic in one state of a bound graphics view: its colour and, for the kind
// of graphic it is, what it shows (a raw image's texture, an image's sprite, a label's text). Made
// in a scene builder, or captured from a graphic as it looks at that moment.
struct GraphicsData {
  engine::Ref<engine::Graphic> graphic;        // an image, a raw image or a rich-text label
  std::shared_ptr<engine::Texture> texture2D;  // shown by a raw image; none to leave it as it is
  std::shared_ptr<engine::Sprite> sprite;      // shown by an image; none to leave it as it is
  engine::Color color = engine::Color::White();
  std::string text;  // shown by a rich-text label; empty to leave it as it is

  GraphicsData() = default;
  // The current look of `graphic`: its colour, and its texture (raw image), sprite (image) or text
  // (label). A destroyed texture or sprite is captured as none.
  explicit GraphicsData(engine::Graphic& from);
};

}  // namespace Lumard::Binding::BindingBehaviours
