#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/animation/AssetImages.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"

namespace quor::ui {

// A rect under `parent` between two corners given as parts of its size (0,0 bottom left).
engine::SceneObject& Box(const char* name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max);
// A rect under `parent` spanning its width between two heights given as parts of it, with a side margin.
engine::SceneObject& Band(const char* name, engine::Transform& parent, float bottom, float top, float margin = 60);
// A centred label that lets clicks through to what lies under it.
engine::RichTextLabel& Label(engine::SceneObject& o, const std::string& text, float size, engine::Color color);
// The same on a new object filling `parent`.
engine::RichTextLabel& FillLabel(const char* name, engine::Transform& parent, const std::string& text, float size,
                                 engine::Color color);

// A screen-space canvas scaled from a reference size, with its event system and a dark background.
engine::Transform& BuildCanvas(const char* name, engine::Vector2 referenceSize);

// The home page's pictures (assets/Home), each file read once per scene build. A picture that
// cannot be read is reported in the log once and its images show their colour only.
class Pictures {
 public:
  Pictures();
  // The sprite of `file`, or null after a logged error.
  std::shared_ptr<engine::Sprite> Get(const std::string& file);
  // An image of `file` tinted `color` on `o`, its picture kept in proportion.
  engine::Image& Add(engine::SceneObject& o, const std::string& file, engine::Color color, bool raycast = false);
  // A rounded panel of `color` on `o` (the panel picture, nine-sliced).
  engine::Image& Panel(engine::SceneObject& o, engine::Color color, bool raycast = true);

 private:
  engine::AssetImages images_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
};

// A rounded button between two corners of `parent` with a centred text, and optionally a picture
// on its left; returns the button for the caller to wire.
engine::Button& TextButton(Pictures& pictures, const char* name, engine::Transform& parent, engine::Vector2 min,
                           engine::Vector2 max, const std::string& text, engine::Color color,
                           const std::string& picture = {});

}  // namespace quor::ui
