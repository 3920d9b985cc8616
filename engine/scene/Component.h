#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class RectTransform;
class World;
class Routine;
class RoutineHandle;

// A part of a scene object with the runtime's callbacks. The callbacks run in the frame order that
// FrameLoop documents; an exception thrown by one is logged and does not stop the frame.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // Components come from the component pool (engine/scene/ComponentPool.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // The object this component sits on; valid while the component's memory lives.
  SceneObject& GetSceneObject() const { return *ColdRecord().sceneObject; }
  Transform& GetTransform() const;
  // The object's rect transform when it is a UI element, or null.
  RectTransform* GetRectTransform() const;
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // Whether the component takes part in the update callbacks; its routines go on either way.
  bool Enabled() const { return enabled_; }
  // Enabling or disabling calls the enable or disable callback when the object is active.
  void Enabled(bool value);
  // Enabled, created and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Whether the start-up callback has run.
  bool Started() const { return started_; }

  // Routines (engine/async/Routine.h): starts one owned by this component, running it at once to
  // its first wait; refused with an error in the log (empty handle) when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one of this component's routines; handles of other owners' routines are ignored.
  void StopRoutine(const RoutineHandle& handle);
  // Stops every routine this component owns.
  void StopAllRoutines();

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

  // Copies the editor fields of a component of the same class (used when a live object is copied).
  // Classes with editor fields override it; references into the copied tree are remapped already.
  virtual void CopyEditorFields(const Component& source) { (void)source; }

 protected:
  // Creation: once, when the component exists and its object is first active.
  virtual void OnCreate() {}
  // The component became enabled on an active object.
  virtual void OnEnable() {}
  // Start-up: once, in phase 2 of the frame after the component was first enabled.
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  // The component stopped being enabled on an active object (or is being destroyed).
  virtual void OnDisable() {}
  // Destruction: the component reads absent already.
  virtual void OnDestroy() {}
  // The app was paused (true) or resumed (false).
  virtual void OnAppPause(bool paused) { (void)paused; }

 private:
  friend class World;
  friend class SceneObject;
  friend class FrameLoop;

  using Factory = std::unique_ptr<Component> (*)();

  // The frame callbacks a class overrides (ComponentCallbacks), found when it is added; the frame
  // passes visit only the components that have theirs.
  enum Callback : uint8_t { kFixedStep = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameCallbacks = 7 };

  Factory CopyFactory() const { return ColdRecord().factory; }
  void AttachTo(SceneObject& object, Factory factory) {
    ColdRecord().sceneObject = &object;
    ColdRecord().factory = factory;
  }

  // The flags the frame passes read fill the end of Object, next to its liveness and its pointer to
  // what is read rarely (the scene object, the copy factory, the instance id), so that a component
  // is 24 bytes before its own members and the passes touch one cache line of it. A component's
  // place in creation order is its instance id (components are attached as soon as they are made).
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool pendingCreation_ = false;
  bool startQueued_ = false;  // in the world's list of components waiting for their start-up
  uint8_t callbacks_ = kAllFrameCallbacks;
};

namespace detail {

// Finds out at compile time which frame callbacks a component class overrides: naming a member
// from a class derived from T reaches Component's protected hooks, and its type tells which class
// declares the version T uses. Hooks T makes private, and final classes, count as overridden.
template <class T>
struct CallbackProbe : T {
  template <class U = CallbackProbe>
  static constexpr bool FixedStep() {
    if constexpr (requires { &U::OnFixedStep; }) {
      return !std::is_same_v<decltype(&U::OnFixedStep), void (Component::*)()>;
    } else {
      return true;
    }
  }
  template <class U = CallbackProbe>
  static constexpr bool Update() {
    if constexpr (requires { &U::OnUpdate; }) {
      return !std::is_same_v<decltype(&U::OnUpdate), void (Component::*)()>;
    } else {
      return true;
    }
  }
  template <class U = CallbackProbe>
  static constexpr bool LateUpdate() {
    if constexpr (requires { &U::OnLateUpdate; }) {
      return !std::is_same_v<decltype(&U::OnLateUpdate), void (Component::*)()>;
    } else {
      return true;
    }
  }
};

}  // namespace detail

// The frame callbacks (Component::Callback bits) that class T overrides.
template <class T>
constexpr uint8_t ComponentCallbacks() {
  if constexpr (std::is_final_v<T>) {
    return 7;
  } else {
    using Probe = detail::CallbackProbe<T>;
    return static_cast<uint8_t>((Probe::FixedStep() ? 1 : 0) | (Probe::Update() ? 2 : 0) |
                                (Probe::LateUpdate() ? 4 : 0));
  }
}

// The usual override of Component::CopyEditorFields for a class that keeps its editor fields in one
// copyable member.
#define ENGINE_COPY_FIELDS(Class, member)                             \
  void CopyEditorFields(const ::engine::Component& source) override { \
    this->member = static_cast<const Class&>(source).member;          \
  }

}  // namespace engine

#include "engine/scene/SceneObject.h"
