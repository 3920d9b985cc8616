#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichTextLabel.h"

// Pieces the scene builders make their pages of.
namespace quor::page {

// A rect under `parent` spanning the parent's width between two heights given as parts of it
// (0 at the bottom, 1 at the top), with a side margin.
engine::SceneObject& Band(const char* name, engine::Transform& parent, float bottom, float top, float margin = 60);
// A centred label on the object.
engine::RichTextLabel& Label(engine::SceneObject& o, const char* text, float size, engine::Color color);
// A screen-space canvas scaled from the phone's reference size, with a dark background, and the
// scene's event system.
engine::Transform& BuildCanvas(const char* name);

}  // namespace quor::page
