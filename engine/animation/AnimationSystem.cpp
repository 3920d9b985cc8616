/*
 * Runs one pass per frame over the registered components and calls each live one's step with the
 * frame's delta. Add, Remove and the pass share entries_ and stepping_: while a pass runs, a
 * removal only nulls the entry, and the pass compacts the list when it ends.
 */
#include "engine/animation/AnimationSystem.h"

#include <typeinfo>

#include "engine/core/Guard.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/Component.h"

namespace engine {

AnimationSystem::AnimationSystem() : context_(&RuntimeContext::Current()) { context_->AddSystem(*this); }

AnimationSystem::~AnimationSystem() { context_->RemoveSystem(*this); }

AnimationSystem& AnimationSystem::Get() { return RuntimeContext::Current().Store().Get<AnimationSystem>(); }

void AnimationSystem::Add(Component& component, IFrameAnimated& animated) {
  // Leaves at most one live entry per component; during a pass the old slot stays nulled and the
  // new one lies past the pass's bound.
  Remove(component);
  entries_.push_back({Ref<Component>(component), &animated});
}

void AnimationSystem::Remove(const Component& component) {
  for (Entry& e : entries_)
    if (e.component.Get() == &component) e.animated = nullptr;
  if (!stepping_) Compact();
}

void AnimationSystem::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.animated || !e.component; });
}

void AnimationSystem::Animations() {
  const double dt = context_->TimeValues().deltaTime;
  stepping_ = true;
  // By index up to the size at the start: entries added during the turn wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied out first, because a step may add entries and so reallocate the vector.
    IFrameAnimated* step = entries_[i].animated;
    Component* c = entries_[i].component.Get();
    if (!step || !c) continue;
    GuardedCallback(typeid(*c), "animation step", [step, dt] { step->AnimationStep(dt); });
  }
  stepping_ = false;
  Compact();
}

}  // namespace engine
