/*
 * Takes component memory from ComponentPool and forwards name, tag and transform queries to the
 * scene object the component sits on, so those need it attached first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentPool.h"
#include "engine/scene/World.h"

namespace engine {

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { ComponentPool::Free(p, size); }

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }
RectTransform* Component::GetRectTransform() const { return GetSceneObject().GetRectTransform(); }
const std::string& Component::Name() const { return GetSceneObject().Name(); }
const std::string& Component::Tag() const { return GetSceneObject().Tag(); }
bool Component::CompareTag(std::string_view tag) const { return GetSceneObject().CompareTag(tag); }

// Setting the same value again does nothing, so the world hears of real changes only. On a
// component no longer alive, just the flag changes.
void Component::Enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (IsAlive()) CurrentWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return IsAlive() && enabled_ && created_ && GetSceneObject().ActiveInHierarchy();
}

}  // namespace engine
