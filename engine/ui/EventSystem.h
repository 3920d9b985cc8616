#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSource.h"

namespace engine {

// Delivers the primary pointer's and the keyboard's events to UI elements in frame phase 4, keeps
// the selected object (the keyboard focus) and answers hit tests. The event system enabled last is
// the current one; only it delivers events.
//
// Per frame, with the pointer as sampled in phase 1:
// 1. The hit test at the pointer finds the front-most element under it.
// 2. On a press: enter and exit follow the pointer; the selection is cleared unless the element
//    leads to the selected object's select handler (a control selects itself in its down handler,
//    so the focus moves with the tap); "down" goes to the nearest handler from the element upwards,
//    which becomes the pressed object (or, without a down handler, the nearest click handler); the
//    nearest drag handler becomes the drag target and gets "initialize potential drag".
// 3. On a release: "up" goes to the pressed object; "click" follows when the element under the
//    pointer leads to the same click handler and no drag began during this press; then "end drag"
//    goes to the drag target if a drag began; enter and exit follow the pointer.
// 4. Otherwise enter and exit follow the pointer: exits go to the objects left, children first,
//    enters to the objects entered, up to their common parent.
// 5. While the button is held and the pointer moves: once it has moved PixelDragThreshold pixels
//    from where the press began, "begin drag" goes to the drag target; then every movement sends
//    "drag". A drag ends the press's chance of a click, and a pressed object that is not the drag
//    target gets its "up" when the drag begins.
// 6. A wheel turn sends "scroll" to the nearest scroll handler from the element under the pointer.
// 7. Keyboard (this frame's events of the Keyboard, when one exists): "update selected" goes to the
//    selected object; unless it took the keys, Enter sends it "submit", and Escape sends it "cancel"
//    when it has a cancel handler or else raises Keyboard::BackPressed.
class EventSystem : public Component {
 public:
  // The current event system of this context, or null.
  static EventSystem* Current();

  // Pixels the pointer must move from the press before a drag begins (0: any movement).
  int PixelDragThreshold() const { return fields.pixelDragThreshold; }
  void PixelDragThreshold(int pixels) { fields.pixelDragThreshold = pixels < 0 ? 0 : pixels; }

  // Every element under eventData.position, front-most first: canvases by sorting order, then by
  // enable order, then graphics by drawing order (later in front).
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // The same for a screen point.
  std::vector<RaycastResult> HitTest(Vector2 screenPoint) const;
  // Whether the pointer is over a UI element now.
  bool IsPointerOverGameObject() const { return static_cast<bool>(pointer_.pointerEnter); }
  // The pointer record handlers see.
  const PointerEventData& CurrentPointer() const { return pointer_; }

  // The object that has the keyboard focus, or null (also when it was destroyed or deactivated).
  SceneObject* CurrentSelectedGameObject() const;
  // Moves the focus: "deselect" goes to the old selected object, then "select" to the new one (null
  // clears the selection). Re-entrancy: a call from a select or deselect handler is refused with a
  // warning in the log, since the focus is moving already.
  void SetSelectedGameObject(SceneObject* selected);

  // Delivers one frame's events for the sampled pointer and the keyboard (called by the UI runtime
  // in phase 4).
  void Process(const PointerState& state, bool previouslyHeld);

  struct Fields {
    int pixelDragThreshold = 10;
  };
  ENGINE_COPY_FIELDS(EventSystem, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ProcessPress(SceneObject* over);
  void ProcessRelease(SceneObject* over);
  void ProcessDrag();
  void HandleEnterExit(SceneObject* newEnter);
  void ProcessScroll(SceneObject* over, Vector2 scrollDelta);
  void ProcessKeyboard();

  Fields fields;
  PointerEventData pointer_;
  bool hadPosition_ = false;
  Ref<SceneObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine
