#pragma once

#include <initializer_list>
#include <string>

#include "app/foundation/binding/BindingTrigger.h"
#include "app/foundation/binding/MultiBindingTrigger.h"
#include "app/scenes/HomeScreen.h"
#include "app/scenes/UiParts.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace quor::home {

// The colours of the home page.
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kSoft{0.78f, 0.82f, 0.9f, 1};
inline constexpr engine::Color kCard{0.16f, 0.2f, 0.28f, 1};
inline constexpr engine::Color kBlue{0.09f, 0.63f, 0.98f, 1};
inline constexpr engine::Color kGreen{0.18f, 0.68f, 0.45f, 1};
inline constexpr engine::Color kOrange{0.96f, 0.56f, 0.18f, 1};
inline constexpr engine::Color kPurple{0.55f, 0.4f, 0.9f, 1};
inline constexpr engine::Color kRed{0.94f, 0.33f, 0.31f, 1};
inline constexpr engine::Color kGrey{0.36f, 0.4f, 0.48f, 1};
inline constexpr engine::Color kCover{0.02f, 0.03f, 0.06f, 0.72f};

using Compare = Lumard::Binding::Data::BindingTrigger::CompareType;

// The condition "path of `source` compares with `value`".
Lumard::Binding::Data::MultiBindingTrigger When(Lumard::Binding::IBindingNotify& source, const char* path,
                                                const std::string& value, Compare compare = Compare::Equals);
// Makes `shown` active exactly while the condition holds (and `hidden` exactly while it does not);
// the switch sits on `holder`, an object that stays active.
void ShowWhen(engine::SceneObject& holder, Lumard::Binding::Data::MultiBindingTrigger condition,
              std::initializer_list<engine::SceneObject*> shown,
              std::initializer_list<engine::SceneObject*> hidden = {});
// The signed-in profile's icon on `o` (nothing while nobody is signed in).
void SignedInIcon(const HomeManagers& m, engine::SceneObject& o);
// The signed-in profile's name, as typed, on a label on `o`; returns the label.
engine::RichTextLabel& SignedInName(const HomeManagers& m, engine::SceneObject& o, float size);
// A full-screen dark cover that takes the clicks meant for what lies under a popup, with a panel
// between two corners of the screen on it; returns the cover (the panel is its child "Panel").
engine::SceneObject& PopupCover(ui::Pictures& pictures, const char* name, engine::Transform& canvas,
                                engine::Vector2 min, engine::Vector2 max);

// The section panels and overlays, built by their own sources.
void BuildProfileSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel,
                         engine::SceneObject& views);
void BuildProfilePage(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel);
void BuildCalibrationSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel,
                             engine::SceneObject& views);
void BuildConnectionPopup(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                          engine::SceneObject& views);
void BuildPagePopup(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                    engine::SceneObject& views);
void BuildWelcomePopup(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                       engine::SceneObject& views);

}  // namespace quor::home
