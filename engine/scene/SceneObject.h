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
  // The physics layer, 0 to 31: ray casts choose the layers they see by a mask of these.
  int Layer() const { return layer_; }
  // Sets the layer; a value outside 0 to 31 is refused with an error in the log.
  void Layer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool ActiveInHierarchy() const;
  // Sets the own active flag; objects that change their state in the hierarchy get their enable or
  // disable callbacks (and creation callbacks that were waiting for the first activation).
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  // The rect transform when the object is a UI element, or null.
  RectTransform* GetRectTransform() const;
  // The handle of the scene the object belongs to (the persistent scene for persistent objects).
  int SceneHandle() const { return sceneHandle_; }
  bool Persistent() const;

  // Adds a component. `init` runs first (editor fields, references, listeners); the creation and
  // enable callbacks follow at once, or when the open construction scope closes.
  template <class T, class Init>
  requires std::derived_from<T, Component> && std::invocable<Init, T&> T& AddComponent(Init&& init);
  template <class T>
  requires std::derived_from<T, Component> T& AddComponent() {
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
  // Takes ownership of a new component and hands it to the world's creation order; `callbacks` are
  // the frame callbacks its class overrides (ComponentCallbacks).
  void Attach(std::unique_ptr<Component> component, Component::Factory factory, uint8_t callbacks);
  void AfterInit(Component& component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  int sceneHandle_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/Transform.h"
