/*
 * Turns one frame's pointer state and key presses into calls on the handler interfaces of scene
 * objects. Process is the entry: it finds the object under the pointer, then handles hover, press
 * or release, drag, scroll and keyboard. The press, drag and hover state lives in pointer_ from
 * one call to the next, so each call builds on the one before. Handlers may destroy or move
 * objects, which is why targets are held as Ref and read again after handlers have run. The
 * selection is kept apart in selected_ and changes through SetSelectedGameObject, which sends the
 * deselect and select events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIRuntime.h"

namespace engine {

namespace {

// The nearest object that is `a` or one of its parents and also `b` or one of its parents.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
  // Without a common object the callers' climbs run all the way to the root.
  if (!a || !b) return nullptr;
  for (Transform* t = &a->GetTransform(); t; t = t->Parent())
    if (b->GetTransform().IsChildOf(*t)) return &t->GetSceneObject();
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() { return UIRuntime::Get().CurrentEventSystem(); }

void EventSystem::OnEnable() { UIRuntime::Get().AddEventSystem(*this); }

void EventSystem::OnDisable() { UIRuntime::Get().RemoveEventSystem(*this); }

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  for (GraphicRaycaster* r : CurrentWorld().FindObjectsOfType<GraphicRaycaster>()) r->Raycast(eventData, results);
  // Puts the front-most hit first: sorting order decides, then render order, then depth, higher
  // values first. The sort is stable, so full ties stay in the order in which the raycasters added
  // them.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
    return a.depth > b.depth;
  });
}

std::vector<RaycastResult> EventSystem::HitTest(Vector2 screenPoint) const {
  // A fresh event is used, so a query leaves the live pointer's press and hover state untouched.
  PointerEventData data;
  data.position = screenPoint;
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  return results;
}

void EventSystem::Process(const PointerState& state, bool previouslyHeld) {
  PointerEventData& d = pointer_;
  // A pointer that is no longer present counts as not held, so losing it in the middle of a press
  // is handled as a release over nothing.
  bool held = state.present && state.held;
  bool pressed = held && !previouslyHeld;
  bool released = previouslyHeld && !held;
  // Must be computed before the position is overwritten. The first position ever seen gives a zero
  // delta, not a jump from the origin.
  d.delta = hadPosition_ && state.present ? state.position - d.position : Vector2{};
  if (state.present) {
    d.position = state.position;
    hadPosition_ = true;
  }

  SceneObject* over = nullptr;
  if (state.present) {
    std::vector<RaycastResult> hits;
    RaycastAll(d, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    over = d.pointerCurrentRaycast.gameObject.Get();
  } else {
    d.pointerCurrentRaycast = RaycastResult{};
  }

  // A press enters the object before its down event, and a release sends up and click before any
  // exit, so an object is hovered for the whole press.
  if (pressed) {
    HandleEnterExit(over);
    ProcessPress(over);
  } else if (released) {
    ProcessRelease(over);
    HandleEnterExit(over);
  } else {
    HandleEnterExit(over);
  }
  // The frame of the press itself never drags; dragging starts with a later frame at the earliest.
  if (held && !pressed) ProcessDrag();
  if (state.present && state.scrollDelta.SqrMagnitude() > 0) ProcessScroll(over, state.scrollDelta);
  ProcessKeyboard();
}

SceneObject* EventSystem::CurrentSelectedGameObject() const {
  SceneObject* o = selected_.Get();
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
  // Select and deselect handlers run inside this method; a nested change from one of them would
  // leave the outer call working with a stale selection.
  if (selecting_) {
    Log::Warning("EventSystem: the selection cannot change while it is changing; the request is ignored.");
    return;
  }
  SceneObject* old = selected_.Get();
  if (old == selected) return;
  selecting_ = true;
  BaseEventData data;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
  // Set between the two events: a deselect handler still finds the old object selected, and a
  // select handler already finds the new one.
  selected_ = selected;
  data.used = false;
  if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::ProcessScroll(SceneObject* over, Vector2 scrollDelta) {
  PointerEventData& d = pointer_;
  d.scrollDelta = scrollDelta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, d, &IScrollHandler::OnScroll);
  // Cleared so that later events sharing this data carry no scroll.
  d.scrollDelta = {};
}

void EventSystem::ProcessKeyboard() {
  // A selected object that was deactivated or destroyed loses the focus without further events.
  if (selected_ && !selected_.Get()->ActiveInHierarchy()) selected_ = nullptr;
  SceneObject* selected = selected_.Get();
  BaseEventData data;
  if (selected)
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
  // Looked up, not made: the keyboard registers itself for phase 1 and must not appear mid-frame.
  Keyboard* keyboard = RuntimeContext::Current().Store().Find<Keyboard>();
  // A handler that used the event has taken the keyboard for this frame, so no submit, cancel or
  // back action follows.
  if (data.used || !keyboard) return;
  for (const KeyboardEvent& e : keyboard->Events()) {
    if (e.type != KeyboardEvent::Type::KeyDown) continue;
    // Read again for each key, since the handler of an earlier key in the same frame may have
    // changed the selection or deactivated the object.
    selected = selected_.Get();
    if (selected && !selected->ActiveInHierarchy()) selected = nullptr;
    if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter) {
      BaseEventData submit;
      if (selected) ExecuteEvents::Execute<ISubmitHandler>(selected, submit, &ISubmitHandler::OnSubmit);
    } else if (e.key == KeyCode::Escape) {
      BaseEventData cancel;
      if (selected && ExecuteEvents::CanHandle<ICancelHandler>(selected))
        ExecuteEvents::Execute<ICancelHandler>(selected, cancel, &ICancelHandler::OnCancel);
      else
        Guarded("a back-key handler", [keyboard] { keyboard->BackPressed.Raise(); });
    }
  }
}

void EventSystem::ProcessPress(SceneObject* over) {
  PointerEventData& d = pointer_;
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  // Reset on each press, before the handlers run, so one of them can switch the threshold off for
  // this press only.
  d.useDragThreshold = true;
  d.used = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.pointerPress = nullptr;
  d.rawPointerPress = over;
  d.pointerDrag = nullptr;

  // A tap away from the focused control takes the focus from it; the control tapped selects itself.
  if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get())
    SetSelectedGameObject(nullptr);
  // The deselect handler may have destroyed the object, so it is read back through its Ref.
  over = d.rawPointerPress.Get();

  SceneObject* pressedObject =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
  // Elements with a click handler and no down handler still take the press.
  if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  d.pointerPress = pressedObject;
  d.clickCount = 1;
  // A down handler may have destroyed or moved the element; the drag target is found afterwards.
  SceneObject* stillOver = d.rawPointerPress.Get();
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(stillOver);
  if (SceneObject* dragTarget = d.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        dragTarget, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(SceneObject* over) {
  PointerEventData& d = pointer_;
  SceneObject* pressedObject = d.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressedObject, d, &IPointerUpHandler::OnPointerUp);
  // The handler is looked up from the object now under the pointer, so pressing a button's label
  // and releasing over its background still clicks the button, while releasing over another
  // control does not.
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because the up handler may have destroyed the pressed object.
  pressedObject = d.pointerPress.Get();
  if (pressedObject && pressedObject == clickHandler && d.eligibleForClick && !d.dragging)
    ExecuteEvents::Execute<IPointerClickHandler>(pressedObject, d, &IPointerClickHandler::OnPointerClick);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // The dragging flag and the drag target are still set while the end handler runs, but the press
  // fields are already cleared.
  if (d.dragging) ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag() {
  PointerEventData& d = pointer_;
  if (!d.pointerDrag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(fields.pixelDragThreshold);
    // Squared lengths are compared, which avoids a root. With a threshold of 10, a move of (6, 8)
    // gives 100 >= 100 and starts the drag.
    bool far = (d.pressPosition - d.position).SqrMagnitude() >= threshold * threshold;
    if (d.useDragThreshold && !far) return;
    d.dragging = true;
    // Once a drag has begun, the release no longer counts as a click, even back over the pressed
    // object.
    d.eligibleForClick = false;
    ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag);
    SceneObject* pressedObject = d.pointerPress.Get();
    // When another object takes the drag, such as a list around a button, the pressed one gets its
    // up event now. Clearing pointerPress keeps the release from sending it a second one.
    if (pressedObject && pressedObject != d.pointerDrag.Get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(pressedObject, d, &IPointerUpHandler::OnPointerUp);
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
  }
  ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(SceneObject* newEnter) {
  PointerEventData& d = pointer_;
  SceneObject* oldEnter = d.pointerEnter.Get();
  // With either end missing there is no common parent to stop at.
  if (!newEnter || !oldEnter) {
    // Leaving everything (or coming from nothing): every hovered object gets its exit.
    std::vector<Ref<SceneObject>> hovered = std::move(d.hovered);
    d.hovered.clear();
    // Exits run in the reverse of the order in which the objects were recorded.
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
      ExecuteEvents::Execute<IPointerExitHandler>(it->Get(), d, &IPointerExitHandler::OnPointerExit);
    d.pointerEnter = nullptr;
    oldEnter = nullptr;
    if (!newEnter || !newEnter->IsAlive()) return;
  }
  if (oldEnter == newEnter) return;
  SceneObject* common = FindCommonRoot(oldEnter, newEnter);
  if (oldEnter) {
    // Collect the chain first: an exit handler may reparent or destroy objects of it.
    std::vector<Ref<SceneObject>> left;
    // Objects above both ends stay hovered and get no event: moving from child A to child B of one
    // panel exits A and enters B only. Moving from the panel to its child exits nothing.
    for (Transform* t = &oldEnter->GetTransform(); t && &t->GetSceneObject() != common; t = t->Parent())
      left.emplace_back(t->GetSceneObject());
    for (const auto& r : left) {
      SceneObject* o = r.Get();
      ExecuteEvents::Execute<IPointerExitHandler>(o, d, &IPointerExitHandler::OnPointerExit);
      // Entries whose object is gone are dropped along the way.
      std::erase_if(d.hovered, [o](const Ref<SceneObject>& h) { return !h || h.Get() == o; });
    }
  }
  d.pointerEnter = newEnter;
  // Collect the chain first: an enter handler may reparent or destroy objects of it.
  std::vector<Ref<SceneObject>> chain;
  for (Transform* t = &newEnter->GetTransform(); t && &t->GetSceneObject() != common; t = t->Parent())
    chain.emplace_back(t->GetSceneObject());
  for (const auto& r : chain) {
    if (!r) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(r.Get(), d, &IPointerEnterHandler::OnPointerEnter);
    // Recorded even without an enter handler, so that leaving everything later reaches each
    // entered object.
    d.hovered.push_back(r);
  }
}

}  // namespace engine
