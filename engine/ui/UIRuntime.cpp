#include "engine/ui/UIRuntime.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/RuntimeContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ICanvasLayout.h"

namespace engine {

namespace {

void RunLayoutComponents(SceneObject& object) {
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
  std::vector<Ref<Component>> layouts;
  for (const auto& c : object.Components())
    if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<ICanvasLayout*>(c.get())) layouts.emplace_back(c.get());
  for (const auto& ref : layouts) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    GuardedCallback(typeid(*c), "OnCanvasLayout", [c] { dynamic_cast<ICanvasLayout*>(c)->OnCanvasLayout(); });
  }
  std::vector<Ref<SceneObject>> children;
  for (Transform* t : object.GetTransform().Children()) children.emplace_back(t->GetSceneObject());
  for (const auto& child : children)
    if (SceneObject* o = child.Get()) RunLayoutComponents(*o);
}

}  // namespace

UIRuntime::UIRuntime() : context_(&RuntimeContext::Current()) { context_->AddSystem(*this); }

UIRuntime::~UIRuntime() { context_->RemoveSystem(*this); }

UIRuntime& UIRuntime::Get() { return RuntimeContext::Current().Store().Get<UIRuntime>(); }

void UIRuntime::AddCanvas(Canvas& canvas) {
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
  for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
    if (EventSystem* e = it->Get(); e && e->IsActiveAndEnabled()) return e;
  return nullptr;
}

void UIRuntime::LayoutPass() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvases())
    if (c->IsRootCanvas()) roots.push_back(c);
  std::vector<Ref<Canvas>> refs(roots.begin(), roots.end());
  for (const auto& r : refs)
    if (Canvas* c = r.Get()) Guarded("canvas layout", [c] { c->Refresh(); });
  for (const auto& r : refs)
    if (Canvas* c = r.Get()) RunLayoutComponents(c->GetSceneObject());
}

void UIRuntime::SampleInput() {
  previousHeld_ = pointer_.present && pointer_.held;
  if (auto* source = context_->Store().Find<PointerSource>()) {
    pointer_ = source->Sample();
  } else {
    pointer_ = PointerState{{}, false, false};
  }
}

void UIRuntime::PointerEvents() {
  if (EventSystem* system = CurrentEventSystem()) system->Process(pointer_, previousHeld_);
}

}  // namespace engine
