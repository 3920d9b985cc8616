#pragma once

#include "app/games/BindableGamesPopupManager.h"
#include "app/scenes/UiParts.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// The games popup's view on `canvas`: header, title, message, score, bottom message, best score and
// the two answers, each line following the popup's property of the same name; the cover shows
// while the popup is open and the cancel answer while it has a text. The switches sit on `views`.
void BuildGamesPopupView(ui::Pictures& pictures, BindableGamesPopupManager& popup, engine::Transform& canvas,
                         engine::SceneObject& views);

// A label on `o` bound to the property `path` of `source`, shown with the format text `format`.
void BoundGameNumber(engine::SceneObject& o, Lumard::Binding::IBindingNotify& source, const char* path,
                     const char* format, float size);

}  // namespace quor
