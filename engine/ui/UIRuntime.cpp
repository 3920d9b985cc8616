/*
 * Runs the UI's share of a frame: it samples the pointer, passes it to the current event system
 * and lays out the root canvases. Component callbacks keep a map of layout components and mark the
 * owning rect dirty; the layout pass clears those marks as it walks down from each root.
 * SampleInput has to run before PointerEvents, which delivers whatever sample was stored last.
 * Canvases and event systems are kept in registration order, which ranks the canvases and decides
 * which event system is current.
 */
#include "engine/ui/UIRuntime.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIRuntime::UIRuntime() : context_(&RuntimeContext::Current()) {
  context_->AddSystem(*this);
  // Components added before the UI runtime existed.
  World& world = context_->GetWorld();
  for (size_t i = 0; i < world.ComponentCount(); ++i)
    if (Component* c = world.ComponentAt(i); c->IsAlive()) Register(*c);
}

void UIRuntime::Register(Component& component) {
  if (auto* layout = dynamic_cast<ICanvasLayout*>(&component)) {
    // The cast is paid for once here; the layout pass then finds the interface by component
    // address. Registering a component again leaves its entry as it is.
    layouts_.emplace(&component, layout);
    MarkOwner(component);
  }
}

void UIRuntime::MarkOwner(Component& component) {
  if (RectTransform* rt = component.GetTransform().AsRectTransform()) rt->MarkLayoutDirty();
}

void UIRuntime::ComponentAttached(Component& component) { Register(component); }

void UIRuntime::ComponentEnabledChanged(Component& component) {
  if (layouts_.contains(&component)) MarkOwner(component);
}

void UIRuntime::ComponentDestroyed(Component& component) {
  if (layouts_.erase(&component) != 0) MarkOwner(component);
}

UIRuntime::~UIRuntime() { context_->RemoveSystem(*this); }

UIRuntime& UIRuntime::Get() { return RuntimeContext::Current().Store().Get<UIRuntime>(); }

void UIRuntime::AddCanvas(Canvas& canvas) {
  // Removing first keeps one entry per canvas and moves a canvas added again to the end: with A, B
  // registered, adding A gives B, A, and CanvasOrder(A) goes from 0 to 1.
  RemoveCanvas(canvas);
  canvases_.emplace_back(canvas);
}

void UIRuntime::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Get() == &canvas; });
}

std::vector<Canvas*> UIRuntime::Canvases() const {
  std::vector<Canvas*> out;
  for (const auto& r : canvases_)
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
  return out;
}

int UIRuntime::CanvasOrder(const Canvas& canvas) const {
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (canvases_[i].Get() == &canvas) return static_cast<int>(i);
  return -1;
}

void UIRuntime::AddEventSystem(EventSystem& system) {
  RemoveEventSystem(system);
  eventSystems_.emplace_back(system);
}

void UIRuntime::RemoveEventSystem(EventSystem& system) {
  std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r || r.Get() == &system; });
}

EventSystem* UIRuntime::CurrentEventSystem() const {
  // Searched from the back, so when the last registered system is inactive the one before it takes
  // over.
  for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
    if (EventSystem* e = it->Get(); e && e->IsActiveAndEnabled()) return e;
  return nullptr;
}

void UIRuntime::LayoutPass(bool everything) {
  // By index and without copies: the pass allocates nothing, and a canvas enabled or disabled by a
  // layout component is seen or skipped from then on.
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i].Get();
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) Guarded("canvas layout", [c] { c->Refresh(); });
  }
  // A separate loop, so that layout components start only after the refresh loop has gone through
  // the root canvases.
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i].Get();
    if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    Visit(c->GetTransform(), everything);
  }
}

void UIRuntime::Visit(Transform& transform, bool everything) {
  RectTransform* rect = transform.AsRectTransform();
  // Transforms that are not rects carry no marks; they are walked whenever their parent is.
  if (rect && !everything && !rect->layoutDirty_ && !rect->subtreeDirty_) return;
  SceneObject& object = transform.GetSceneObject();
  // Marks of inactive rects stay until they are active again (their activation marks them anyway).
  if (!object.IsAlive() || !object.ActiveSelf()) return;
  // A rect with only subtreeDirty_ set is just a way down to marked descendants: its children are
  // visited, but its own layout components do not run.
  bool ownDirty = !rect || rect->layoutDirty_ || everything;
  if (rect) {
    // Cleared first: what the components change below (or here) marks again for the next pass.
    rect->layoutDirty_ = false;
    rect->subtreeDirty_ = false;
  }
  if (ownDirty) RunLayoutComponents(object);
  // The child count is read again at each step, so a child appended by a layout component is still
  // reached in this pass.
  for (size_t i = 0; i < transform.Children().size(); ++i) Visit(*transform.Children()[i], everything);
}

void UIRuntime::RunLayoutComponents(SceneObject& object) {
  if (layouts_.empty()) return;
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    auto it = layouts_.find(c);
    if (it == layouts_.end() || !c->IsActiveAndEnabled()) continue;
    // Copied out of the map before the call, because a callback that erases this component's entry
    // would invalidate the iterator.
    ICanvasLayout* layout = it->second;
    GuardedCallback(typeid(*c), "OnCanvasLayout", [layout] { layout->OnCanvasLayout(); });
  }
}

void UIRuntime::SampleInput() {
  // Must be taken before pointer_ is overwritten below. A pointer that was absent counts as not
  // held, whatever its held flag says.
  previousHeld_ = pointer_.present && pointer_.held;
  if (auto* source = context_->Store().Find<PointerSource>()) {
    pointer_ = source->Sample();
  } else {
    // Without a source the pointer reads as absent and not held, so a button held in the last
    // sample shows up as a release.
    pointer_ = PointerState{{}, false, false};
  }
}

void UIRuntime::PointerEvents() {
  if (EventSystem* system = CurrentEventSystem()) system->Process(pointer_, previousHeld_);
}

}  // namespace engine
