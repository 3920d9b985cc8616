#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class GraphicRaycaster;

// One element under a screen point, as a hit test reports it.
struct RaycastResult {
  Ref<SceneObject> gameObject;   // the object of the graphic that was hit
  Ref<GraphicRaycaster> module;  // the hit tester of its canvas
  int sortingOrder = 0;          // its root canvas's sorting order
  int renderOrder = 0;           // its root canvas's place among canvases with that order
  int depth = 0;                 // its place in the canvas's drawing order (higher is in front)
  Vector2 screenPosition;

  bool IsValid() const { return static_cast<bool>(gameObject); }
};

// What every event the event system sends carries: a handler that takes the event marks it used, so
// that the sender does not also apply its default action (a submit after a field took the Enter key).
struct BaseEventData {
  bool used = false;

  void Use() { used = true; }
};

// The state of the primary pointer as the event system passes it to handlers. Handlers may read
// everything; the object fields are weak, so an object destroyed by a handler reads absent.
struct PointerEventData : BaseEventData {
  Vector2 position;       // screen pixels, origin at the lower-left corner
  Vector2 delta;          // movement since the last frame
  Vector2 pressPosition;  // where the current press began
  Vector2 scrollDelta;    // the wheel's turn this frame (scroll events only)
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<SceneObject> pointerEnter;          // the front-most object under the pointer
  Ref<SceneObject> pointerPress;          // the object that took the press (down or click handler)
  Ref<SceneObject> rawPointerPress;       // the object under the pointer when pressed
  Ref<SceneObject> pointerDrag;           // the object that handles the drag of this press
  std::vector<Ref<SceneObject>> hovered;  // objects that were sent an enter and no exit since
  bool eligibleForClick = false;          // a release on the pressed object clicks it
  bool dragging = false;
  bool useDragThreshold = true;  // a begin-drag handler may clear it to drag from the first movement
  int clickCount = 0;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace engine
