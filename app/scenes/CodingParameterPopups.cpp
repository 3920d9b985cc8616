/*
 * Offers one small popup for each block kind that has a value to edit: move, loop end, arms, user
 * arms and program. No popup is built here; the controller gets templates, functions that create a
 * popup under a given parent when called. The popups differ in class, title and where the value
 * label goes, and share the layout, the step buttons and one pair of open and closed placements. A
 * tap on a step button goes straight to the popup's own change method.
 */
#include "app/scenes/CodingParameterPopups.h"

#include <cstdint>
#include <string>

#include "app/coding/editor/params/ArmsBlockDetail.h"
#include "app/coding/editor/params/DetailPopupCloser.h"
#include "app/coding/editor/params/DetailPopupController.h"
#include "app/coding/editor/params/LoopBlockDetail.h"
#include "app/coding/editor/params/MovementBlockDetail.h"
#include "app/coding/editor/params/ProgramBlockDetail.h"
#include "app/coding/editor/params/UserArmsBlockDetail.h"
#include "app/scenes/CodingPopups.h"
#include "app/scenes/UiParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

namespace {

const engine::Color kText{1, 1, 1, 1};
const engine::Color kPanel{0.18f, 0.21f, 0.3f, 1};
const engine::Color kButton{0.3f, 0.35f, 0.5f, 1};
constexpr engine::Vector2 kPopupSize{640, 300};

// A popup of kind T: a panel with a title, the value it edits between a "-" and a "+" button that
// call `step` with -1 and +1. `init` wires the value label into the popup's fields.
template <class T, class Init>
engine::Template PopupTemplate(BlockType type, const char* title, void (T::*step)(std::int32_t), Init init) {
  // The captures are by value because the template outlives this call. The title is captured as a
  // pointer, so it must point to text that lives as long as the template, as the string literals
  // below do.
  return [type, title, step, init](engine::Transform* parent) -> engine::SceneObject& {
    auto& o = engine::CreateRect(std::string("Popup ") + title, parent,
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPopupSize})
                  .GetSceneObject();
    o.AddComponent<engine::Image>([](engine::Image& i) { i.Color(kPanel); });
    o.AddComponent<engine::CanvasGroup>();
    ui::Label(ui::Box("Title", o.GetTransform(), {0.05f, 0.68f}, {0.95f, 0.95f}), title, 40, kText);
    auto& value = ui::Label(ui::Box("Value", o.GetTransform(), {0.22f, 0.15f}, {0.78f, 0.6f}), "", 44, kText);
    // The value label has to exist before this step, since init stores its address in the popup.
    // The reference captures rely on the initialiser running within AddComponent, while these
    // locals are alive.
    auto& popup = o.AddComponent<T>([&](T& p) {
      p.popupFields.type = type;
      p.popupFields.duration = 0.3f;
      p.popupFields.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
      init(p, value);
    });
    auto button = [&](const char* name, engine::Vector2 min, engine::Vector2 max, const char* text) -> engine::Button& {
      return CodingTile(ui::Box(name, o.GetTransform(), min, max), text, kButton).AddComponent<engine::Button>();
    };
    // One member function serves both buttons, with the sign fixed when they are wired: in the
    // move popup "-" calls ChangeDuration(-1) and "+" calls ChangeDuration(1). The popup must
    // already exist here, as the listener is bound to it.
    button("Less", {0.04f, 0.15f}, {0.2f, 0.6f}, "-").onClick.AddPersistentListener(popup, step, std::int32_t{-1});
    button("More", {0.8f, 0.15f}, {0.96f, 0.6f}, "+").onClick.AddPersistentListener(popup, step, std::int32_t{1});
    return o;
  };
}

}  // namespace

void BuildCodingParameterPopups(engine::Transform& canvas) {
  // The clear background behind the popup takes the taps only while one is open; a tap on it closes
  // the popup. The rest of the screen is dimmed by the blocks' and the palette's own colours.
  auto& dim = ui::Box("Parameter popup background", canvas, {0, 0}, {1, 1});
  auto& dimImage = dim.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0, 0, 0, 0}); });
  dim.AddComponent<DetailPopupCloser>();
  auto placement = [&](const char* name, float y) -> engine::RectTransform* {
    return &engine::CreateRect(name, &canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, kPopupSize});
  };
  // The open centre is 120 above the canvas centre and the closed one 900 below it. With a height
  // of 300 the closed popup's top edge is at -900 + 150 = -750, past the bottom edge at -540 of a
  // 1080 high canvas.
  engine::RectTransform* open = placement("Parameter popup open", 120);
  engine::RectTransform* closed = placement("Parameter popup closed", -900);
  // Created after the background, so popups under this host are drawn in front of it and their
  // buttons stay reachable.
  auto& host = ui::Box("Parameter popups", canvas, {0, 0}, {1, 1});
  host.AddComponent<DetailPopupController>([&](DetailPopupController& c) {
    c.fields.background = &dimImage;
    // The kind is given twice for an entry, here for the controller and in PopupTemplate for the
    // popup's own fields, and the two have to agree.
    auto info = [&](BlockType type, engine::Template build) {
      return DetailPopupController::DetailPopupInfo{type, std::move(build), open, closed};
    };
    c.fields.popups = {
        info(BlockType::MOVE,
             PopupTemplate<MovementBlockDetail>(BlockType::MOVE, "Duration", &MovementBlockDetail::ChangeDuration,
                                                [](MovementBlockDetail& p, engine::RichTextLabel& value) {
                                                  p.fields.partialView = &value.GetSceneObject();
                                                  p.fields.partialDurationText = &value;
                                                })),
        info(BlockType::LOOP_END,
             PopupTemplate<LoopBlockDetail>(
                 BlockType::LOOP_END, "Repeat", &LoopBlockDetail::ChangeCount,
                 [](LoopBlockDetail& p, engine::RichTextLabel& value) { p.fields.countText = &value; })),
        info(BlockType::ARMS, PopupTemplate<ArmsBlockDetail>(BlockType::ARMS, "Move", &ArmsBlockDetail::ChangeProgram,
                                                             [](ArmsBlockDetail& p, engine::RichTextLabel& value) {
                                                               p.listFields.programName = &value;
                                                             })),
        info(BlockType::USER_ARMS,
             PopupTemplate<UserArmsBlockDetail>(
                 BlockType::USER_ARMS, "Your move", &UserArmsBlockDetail::ChangeProgram,
                 [](UserArmsBlockDetail& p, engine::RichTextLabel& value) { p.listFields.programName = &value; })),
        info(BlockType::PROGRAM,
             PopupTemplate<ProgramBlockDetail>(
                 BlockType::PROGRAM, "Program", &ProgramBlockDetail::ChangeProgram,
                 [](ProgramBlockDetail& p, engine::RichTextLabel& value) { p.listFields.programName = &value; })),
    };
  });
}

}  // namespace quor
