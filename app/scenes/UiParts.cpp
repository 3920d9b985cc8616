/*
 * Supplies the building blocks of pages made in code: rects placed by fractions of their parent,
 * labels, a scaled canvas, and images and buttons drawn from picture files. The larger helpers are
 * made of the smaller ones, so a change to the rect helper moves all that is built on it. Pictures
 * keeps the sprites it has looked up, failed ones included, and the button helper draws its panel
 * and picture through it.
 */
#include "app/scenes/UiParts.h"

#include "app/foundation/storage/AppFiles.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace quor::ui {

namespace {

// Pixels of the panel picture's border that stay unscaled when it is drawn sliced (its corner radius
// and a little more).
constexpr float kPanelBorder = 32;

}  // namespace

engine::SceneObject& Box(const char* name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
  rect.AnchorMin(min);
  rect.AnchorMax(max);
  // Zero means nothing is added to the span of the anchors: corners (0.25, 0.5) and (0.75, 1) in a
  // parent of 400 by 200 give 200 by 100.
  rect.SizeDelta({0, 0});
  return o;
}

engine::SceneObject& Band(const char* name, engine::Transform& parent, float bottom, float top, float margin) {
  auto& o = Box(name, parent, {0, bottom}, {1, top});
  // Replaces the zero that Box has set, so it must come after that call; a margin of 60 in a
  // parent 400 wide leaves 280.
  static_cast<engine::RectTransform&>(o.GetTransform()).SizeDelta({-2 * margin, 0});
  return o;
}

engine::RichTextLabel& Label(engine::SceneObject& o, const std::string& text, float size, engine::Color color) {
  return o.AddComponent<engine::RichTextLabel>([&](engine::RichTextLabel& l) {
    l.Text(text);
    l.FontSize(size);
    l.Color(color);
    l.HorizontalAlignment(engine::HorizontalAlignment::Center);
    l.VerticalAlignment(engine::VerticalAlignment::Middle);
    l.RaycastTarget(false);
  });
}

engine::RichTextLabel& FillLabel(const char* name, engine::Transform& parent, const std::string& text, float size,
                                 engine::Color color) {
  return Label(Box(name, parent, {0, 0}, {1, 1}), text, size, color);
}

engine::Transform& BuildCanvas(const char* name, engine::Vector2 referenceSize) {
  engine::CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::CanvasScaler>([referenceSize](engine::CanvasScaler& s) {
    s.UiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s.ReferenceResolution(referenceSize);
    s.MatchWidthOrHeight(0.5f);
  });
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  engine::Transform& canvas = canvasObject.GetTransform();
  Box("Background", canvas, {0, 0}, {1, 1}).AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.09f, 0.11f, 0.16f, 1});
    i.RaycastTarget(false);
  });
  return canvas;
}

Pictures::Pictures() : images_(AppFiles::AssetsFolder() / "Home") {}

// Looks in the cache first and reads the file only on a miss. Callers must expect null, which
// stays the answer for that file as long as this object lives.
std::shared_ptr<engine::Sprite> Pictures::Get(const std::string& file) {
  auto found = sprites_.find(file);
  if (found != sprites_.end()) return found->second;
  std::shared_ptr<engine::Sprite> sprite;
  try {
    const engine::Vector4 border = file == "panel.png"
                                       ? engine::Vector4{kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder}
                                       : engine::Vector4{};
    sprite = engine::Sprite::FromTexture(images_.Get(file, "the home page"), border, file);
  } catch (const std::exception& e) {
    engine::Log::Error("The home page's picture {} cannot be read: {}", file, e.what());
  }
  // Reached after a failure too: the stored null keeps a second request from reading the file and
  // logging the error again.
  sprites_.emplace(file, sprite);
  return sprite;
}

engine::Image& Pictures::Add(engine::SceneObject& o, const std::string& file, engine::Color color, bool raycast) {
  auto sprite = Get(file);
  return o.AddComponent<engine::Image>([&](engine::Image& i) {
    i.Sprite(sprite);
    i.PreserveAspect(true);
    i.Color(color);
    i.RaycastTarget(raycast);
  });
}

engine::Image& Pictures::Panel(engine::SceneObject& o, engine::Color color, bool raycast) {
  auto sprite = Get("panel.png");
  return o.AddComponent<engine::Image>([&](engine::Image& i) {
    i.Sprite(sprite);
    // Unlike in Add, the proportions are not kept: the panel has to take the shape of its rect,
    // and slicing keeps its corners from being distorted.
    i.Type(engine::ImageType::Sliced);
    i.Color(color);
    i.RaycastTarget(raycast);
  });
}

engine::Button& TextButton(Pictures& pictures, const char* name, engine::Transform& parent, engine::Vector2 min,
                           engine::Vector2 max, const std::string& text, engine::Color color,
                           const std::string& picture) {
  auto& o = Box(name, parent, min, max);
  // The panel takes raycasts by default while picture and label do not, so a press on either of
  // them lands on the panel.
  pictures.Panel(o, color);
  auto& button = o.AddComponent<engine::Button>();
  // A button without a text shows its picture in the middle.
  const float textLeft = picture.empty() ? 0.04f : 0.3f;
  if (!picture.empty() && text.empty())
    pictures.Add(Box("Picture", o.GetTransform(), {0.15f, 0.15f}, {0.85f, 0.85f}), picture, {1, 1, 1, 1});
  else if (!picture.empty())
    pictures.Add(Box("Picture", o.GetTransform(), {0.05f, 0.15f}, {0.27f, 0.85f}), picture, {1, 1, 1, 1});
  // In a button 400 wide the text runs from 16 to 384, or from 120 beside a picture, which itself
  // ends at 108. The label is made even for an empty text.
  Label(Box("Label", o.GetTransform(), {textLeft, 0}, {0.96f, 1}), text, 44, {1, 1, 1, 1});
  return button;
}

}  // namespace quor::ui
