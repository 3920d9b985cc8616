/*
 * Implements the parts of a scene object that need the world or the transform tree. Activity is
 * not stored but worked out from the own flags along the parent chain, so changing one flag can
 * affect a whole subtree; the world is told the state before the change and deals with the
 * callbacks.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(std::string name, int sceneHandle) : name_(std::move(name)), sceneHandle_(sceneHandle) {}

SceneObject::~SceneObject() = default;

void SceneObject::Layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer {} of \"{}\" is outside 0 to 31; it keeps layer {}.", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (!t->GetSceneObject().activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  if (IsAlive()) CurrentWorld().OnActiveChanged(*this, was);
}

RectTransform* SceneObject::GetRectTransform() const { return transform_->AsRectTransform(); }

bool SceneObject::Persistent() const { return sceneHandle_ == World::kPersistentSceneHandle; }

std::vector<SceneObject*> SceneObject::ChildObjects() const {
  std::vector<SceneObject*> out;
  for (Transform* t : transform_->Children()) out.push_back(&t->GetSceneObject());
  return out;
}

void SceneObject::Attach(std::unique_ptr<Component> component, Component::Factory factory, uint8_t callbacks) {
  // The component must know its object and its callbacks before the world hears of it in
  // OnComponentAttached. The reference is taken first because push_back empties the pointer.
  component->AttachTo(*this, factory);
  component->callbacks_ = callbacks;
  Component& ref = *component;
  components_.push_back(std::move(component));
  CurrentWorld().OnComponentAttached(ref);
}

void SceneObject::AfterInit(Component& component) { CurrentWorld().OnComponentReady(component); }

}  // namespace engine
