/*
 * Builds the games popup as a set of bound labels and two buttons, holding no state of its own.
 * Texts and numbers flow from the popup manager's properties into the labels through bindings, and
 * an answer flows back through SetResult with true or false. Visibility follows the same
 * properties, through switches kept outside the cover they hide.
 */
#include "app/scenes/GamesPopupView.h"

#include "app/foundation/localization/BoundLocalizedText.h"
#include "app/games/CustomBoundStyledText.h"
#include "app/scenes/HomeViews.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

namespace {

using Lumard::Binding::Data::BindingTarget;

// A label showing the localized text of a key the popup holds.
void KeyLabel(BindableGamesPopupManager& popup, const char* name, engine::Transform& parent, engine::Vector2 min,
              engine::Vector2 max, const char* property, float size) {
  auto& o = ui::Box(name, parent, min, max);
  ui::Label(o, "", size, home::kWhite).WordWrapping(true);
  o.AddComponent<BoundLocalizedText>([&](BoundLocalizedText& v) {
    v.binding.bindingTarget = BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&popup), property);
    v.binding.emptyOnNull = true;
  });
}

}  // namespace

// The label starts empty and is filled through the binding, so `path` has to match a property name
// of `source`. The golf scene uses this helper too, for course and stroke numbers.
void BoundGameNumber(engine::SceneObject& o, Lumard::Binding::IBindingNotify& source, const char* path,
                     const char* format, float size) {
  ui::Label(o, "", size, home::kWhite);
  o.AddComponent<CustomBoundStyledText>([&](CustomBoundStyledText& t) {
    t.fields.formatString = format;
    t.binding.bindingTarget.targetComponent = &source;
    t.binding.bindingTarget.targetProperty = path;
  });
}

void BuildGamesPopupView(ui::Pictures& pictures, BindableGamesPopupManager& popup, engine::Transform& canvas,
                         engine::SceneObject& views) {
  auto& cover = home::PopupCover(pictures, "Games popup view", canvas, {0.28f, 0.15f}, {0.72f, 0.85f});
  // All lines and answers hang on this child, so the name has to match the one PopupCover gives
  // its panel.
  engine::Transform& p = *cover.GetTransform().Find("Panel");
  // The rows are stacked without gaps from 0.96 down to 0.36 of the panel's height; the last row
  // is split at 0.6 of the width between the bottom message and the best score.
  KeyLabel(popup, "Header", p, {0.05f, 0.84f}, {0.95f, 0.96f}, "Header", 56);
  KeyLabel(popup, "Title", p, {0.05f, 0.72f}, {0.95f, 0.84f}, "Title", 48);
  KeyLabel(popup, "Message", p, {0.05f, 0.62f}, {0.95f, 0.72f}, "Message", 38);
  BoundGameNumber(ui::Box("Score", p, {0.05f, 0.46f}, {0.95f, 0.62f}), popup, "Score", "", 96);
  KeyLabel(popup, "Bottom message", p, {0.05f, 0.36f}, {0.6f, 0.46f}, "BottomMessage", 36);
  BoundGameNumber(ui::Box("Best score", p, {0.6f, 0.36f}, {0.95f, 0.46f}), popup, "BestScore", "", 44);
  auto answer = [&](const char* name, engine::Vector2 min, engine::Vector2 max, engine::Color color, bool confirmed,
                    const char* key) -> engine::SceneObject& {
    // The button's own caption stays empty, because a bound label laid over its whole area
    // supplies the text.
    auto& button = ui::TextButton(pictures, name, p, min, max, "", color);
    button.onClick.AddPersistentListener(popup, &BindableGamesPopupManager::SetResult, confirmed);
    KeyLabel(popup, "Text", button.GetTransform(), {0, 0}, {1, 1}, key, 40);
    return button.GetSceneObject();
  };
  answer("Popup confirm", {0.55f, 0.06f}, {0.92f, 0.24f}, home::kBlue, true, "Confirm");
  // Only this answer's object is kept, since it has a switch of its own; the confirm answer simply
  // shows and hides with the cover.
  auto& cancel = answer("Popup cancel", {0.08f, 0.06f}, {0.45f, 0.24f}, home::kGrey, false, "Cancel");
  home::ShowWhen(views, home::When(popup, "Cancel", "", home::Compare::NotEquals), {&cancel});
  home::ShowWhen(views, home::When(popup, "IsShowing", "true"), {&cover});
}

}  // namespace quor
