#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A scene object: a name, a tag, an own active flag, a transform and the components on it.
// Objects are made and destroyed through the World.
class SceneObject final : public Object {
 public:
  SceneObject(std::string name, int sceneHandle);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void Tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool ActiveInHierarchy() const;
  // Sets the own active flag; objects that change their state in the hierarchy get their enable or
  // disable callbacks (and creation callbacks that were waiting for the first activation).
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  // The handle of the scene the object belongs to (the persistent scene for persistent objects).
  int SceneHandle() const { return sceneHandle_; }
  bool Persistent() const;

  // Adds a component. `init` runs first (editor fields, references, listeners); the creation and
  // enable callbacks follow at once, or when the open construction scope closes.
  template <class T, class Init>
    requires std::derived_from<T, Component> && std::invocable<Init, T&>
  T& AddComponent(Init&& init);
  template <class T>
    requires std::derived_from<T, Component>
  T& AddComponent() {
    return AddComponent<T>([](T&) {});
  }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // The components in the order they were added (the transform first).
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Children's objects in sibling order (the transform holds the tree).
  std::vector<SceneObject*> ChildObjects() const;

 private:
  friend class World;
  friend class Transform;

  template <class T>
  static std::unique_ptr<Component> Make() {
    return std::make_unique<T>();
  }
  // Takes ownership of a new component and hands it to the world's creation order.
  void Attach(std::unique_ptr<Component> component, Component::Factory factory, bool runInit);
  void AfterInit(Component& component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  int sceneHandle_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <class T, class Init>
  requires std::derived_from<T, Component> && std::invocable<Init, T&>
T& SceneObject::AddComponent(Init&& init) {
  auto made = std::make_unique<T>();
  T& ref = *made;
  Attach(std::move(made), &SceneObject::Make<T>, false);
  init(ref);
  AfterInit(ref);
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->Parent()) {
    const SceneObject& o = t->GetSceneObject();
    if (!includeInactive && !o.ActiveInHierarchy()) continue;
    if (T* found = o.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->Children()) {
    child->GetSceneObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return object_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
