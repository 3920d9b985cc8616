/*
 * Defines how components are added and searched for by type. AddComponent attaches the new
 * component, runs the caller's init and only then reports it ready to the world. The searches use
 * dynamic_cast, so T may also be a base class or an interface; they look at one object, up the
 * parent chain or down the tree, and the Component versions forward to the object that holds the
 * component.
 */
#pragma once

// Template members of SceneObject and Component that need Component, SceneObject and Transform all
// complete; Transform.h includes this file last, so every include order sees them defined.

namespace engine {

template <class T, class Init>
requires std::derived_from<T, Component> && std::invocable<Init, T&> T& SceneObject::AddComponent(Init&& init) {
  auto made = std::make_unique<T>();
  T& ref = *made;
  // Attached before init runs, so init can already reach the scene object and its other
  // components. Moving the pointer does not move the component, so ref stays valid.
  Attach(std::move(made), &SceneObject::Make<T>, ComponentCallbacks<T>());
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
    // Goes on to the parent instead of stopping: an inactive object is skipped, but an active
    // parent above it can still give a result.
    if (!includeInactive && !o.ActiveInHierarchy()) continue;
    if (T* found = o.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // Everything below an inactive object is inactive in the hierarchy too, so the whole subtree can
  // be left out.
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->Children()) {
    child->GetSceneObject().CollectInChildren(out, includeInactive, firstOnly);
    // The search is depth first: with children A and B, a match on a child of A is found before
    // one on B itself.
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
  return GetSceneObject().GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return GetSceneObject().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return GetSceneObject().GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return GetSceneObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return GetSceneObject().GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
