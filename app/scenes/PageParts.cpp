#include "app/scenes/PageParts.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quor::page {

// A rect under `parent` spanning the parent's width between two heights given as parts of it
// (0 at the bottom, 1 at the top), with a side margin.
engine::SceneObject& Band(const char* name, engine::Transform& parent, float bottom, float top, float margin) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
  rect.AnchorMin({0, bottom});
  rect.AnchorMax({1, top});
  rect.SizeDelta({-2 * margin, 0});
  return o;
}

engine::RichTextLabel& Label(engine::SceneObject& o, const char* text, float size, engine::Color color) {
  return o.AddComponent<engine::RichTextLabel>([&](engine::RichTextLabel& l) {
    l.Text(text);
    l.FontSize(size);
    l.Color(color);
    l.HorizontalAlignment(engine::HorizontalAlignment::Center);
    l.VerticalAlignment(engine::VerticalAlignment::Middle);
    l.RaycastTarget(false);
  });
}

// A screen-space canvas scaled from the phone's reference size, with a dark background.
engine::Transform& BuildCanvas(const char* name) {
  engine::CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& s) {
    s.UiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s.ReferenceResolution({1080, 1920});
    s.MatchWidthOrHeight(0.5f);
  });
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  engine::Transform& canvas = canvasObject.GetTransform();

  auto& background = Band("Background", canvas, 0, 1, 0);
  background.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.09f, 0.11f, 0.16f, 1});
    i.RaycastTarget(false);
  });
  return canvas;
}

}  // namespace quor::page
