#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

class RuntimeContext;

// A template ("prefab"): a builder that makes an object tree under a parent and returns its root.
using Template = std::function<SceneObject&(Transform* parent)>;

// All scene objects of one runtime context, their creation order, construction scopes and deferred
// memory. Objects of every loaded scene live here; each knows the handle of its scene.
class World {
 public:
  static constexpr int kPersistentSceneHandle = -1;

  explicit World(RuntimeContext& context);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Makes an object with a transform of type TTransform under `parent` (null: a root of the active
  // scene). Its components are added with SceneObject::AddComponent.
  template <class TTransform = Transform>
  requires std::derived_from<TTransform, Transform> SceneObject& CreateObject(std::string name,
                                                                              Transform* parent = nullptr) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>(),
                               [] { return std::unique_ptr<Component>(std::make_unique<TTransform>()); });
  }

  // Makes the object and its components absent at once and runs their disable and destroy
  // callbacks; the memory is freed at the end of the frame. Destroying twice is harmless.
  void Destroy(SceneObject& object);
  // Removes one component (never the transform, which is refused with an error in the log).
  void Destroy(Component& component);

  // Keeps the tree of this object's root across scene loads.
  void MarkPersistent(SceneObject& object);

  // Runs a template under a construction scope and returns the root it made.
  SceneObject& Instantiate(const Template& build, Transform* parent = nullptr);
  // Copies a live object's tree: the same components with their editor fields, the same names,
  // tags, active flags and local transforms; references inside the tree point to the copies.
  SceneObject& Instantiate(const SceneObject& source, Transform* parent = nullptr);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive, true);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false, bool firstOnly = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->IsAlive() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
          out.push_back(t);
          if (firstOnly) return out;
        }
    }
    return out;
  }
  // An active object by name, or null.
  SceneObject* FindObject(std::string_view name) const;
  // The active objects with this tag, in creation order.
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  // The live root objects of a scene, in creation order.
  std::vector<SceneObject*> RootObjects(int sceneHandle) const;
  // Every live object, in creation order.
  std::vector<SceneObject*> AllObjects() const;

  // The scene that new root objects join.
  int ActiveSceneHandle() const { return activeScene_; }
  void ActiveSceneHandle(int handle) { activeScene_ = handle; }

  // Construction scopes (see ConstructionScope).
  void OpenScope() { ++scopeDepth_; }
  void CloseScope();
  bool InScope() const { return scopeDepth_ > 0; }

  // For the frame loop: the creation-ordered components (indexes are stable until FreeDead).
  size_t ComponentCount() const { return order_.size(); }
  Component* ComponentAt(size_t index) const { return order_[index]; }
  // The components whose class overrides the fixed-step, update or late-update callback, each list
  // in creation order (indexes are stable until FreeDead; components added later are appended).
  const std::vector<Component*>& FixedSteppers() const { return fixedSteppers_; }
  const std::vector<Component*>& Updaters() const { return updaters_; }
  const std::vector<Component*>& LateUpdaters() const { return lateUpdaters_; }
  // The start-up pass: the start-up callbacks of the components that were enabled since the last
  // pass and are still waiting (created, enabled on an active object, not started), in creation
  // order; only components whose instance id is below `sequenceLimit` start in this pass.
  void RunStartUps(uint64_t sequenceLimit);

  // Destroys every root object of a scene (a scene load), all of them absent before any callback.
  void DestroyScene(int sceneHandle);
  // Destroys every object (the context ends).
  void DestroyAll();
  // Frees the memory of everything destroyed so far.
  void FreeDead();
  // Tells every active component that the app was paused or resumed.
  void BroadcastAppPause(bool paused);

  // Called by SceneObject and Transform when activity or the tree changes.
  void OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy);
  void OnReparented(SceneObject& object, bool wasActiveInHierarchy);
  void OnComponentAttached(Component& component);
  void OnComponentReady(Component& component);
  void OnEnabledChanged(Component& component);

 private:
  SceneObject& CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                   Component::Factory factory);
  void RunCreation(Component& component);
  // Marks that the enable callback is due and queues the component for its start-up.
  void EnableCalled(Component& component);
  // Tells the frame systems that a component's enable or disable callback ran.
  void EnabledChanged(Component& component);
  void Propagate(SceneObject& object, bool nowActive);
  void RunDestroyCallbacks(Component& component);
  // Destroys the trees under these roots together: every object and component of them reads
  // absent before the first disable or destroy callback runs.
  void DestroyTrees(const std::vector<SceneObject*>& roots);
  SceneObject& CopyTree(const SceneObject& source, Transform* parent,
                        std::vector<std::pair<const Component*, Component*>>& pairs,
                        std::unordered_map<const Object*, Object*>& map);
  void SetSceneOfTree(SceneObject& object, int handle);

  RuntimeContext& context_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> order_;
  std::vector<Component*> fixedSteppers_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> waitingForStart_;
  std::vector<Component*> pending_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  // Whether anything was destroyed since the last FreeDead, which does nothing otherwise.
  bool anyDead_ = false;
  int scopeDepth_ = 0;
  int activeScene_ = 0;
};

// The current context's world, and the usual operations on it.
World& CurrentWorld();
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
  return CurrentWorld().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject& object) { CurrentWorld().Destroy(object); }
inline void Destroy(Component& component) { CurrentWorld().Destroy(component); }
inline void MarkPersistent(SceneObject& object) { CurrentWorld().MarkPersistent(object); }
inline SceneObject& Instantiate(const Template& build, Transform* parent = nullptr) {
  return CurrentWorld().Instantiate(build, parent);
}
inline SceneObject& Instantiate(const SceneObject& source, Transform* parent = nullptr) {
  return CurrentWorld().Instantiate(source, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return CurrentWorld().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return CurrentWorld().FindObjectsOfType<T>(includeInactive);
}

// While open, components added to objects wait with their creation and enable callbacks; when the
// outermost scope closes they run in creation order. Scene builders and templates build inside one,
// so references and fields are all set before any creation callback looks at them.
class ConstructionScope {
 public:
  ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
  ~ConstructionScope();

 private:
  World& world_;
};

}  // namespace engine
