#pragma once

#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class RuntimeContext;

// A component that the animation turn of the frame advances (animators, skeletal animations).
class IFrameAnimated {
 public:
  virtual ~IFrameAnimated() = default;
  // Advances by `deltaTime` seconds of scaled engine time (the frame's delta, kept in double so
  // that long animations meet their ends at the engine time they should) and poses what the
  // component drives.
  virtual void AnimationStep(double deltaTime) = 0;
};

// The animation turn of the frame, one per runtime context (a slot of its store, made on first use):
// after phase 5 and before phase 6, every registered component advances by the frame's scaled delta,
// in the order the components were enabled. Components register while they are enabled.
class AnimationSystem : public FrameSystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The current context's animation system.
  static AnimationSystem& Get();

  // Registers a component for the animation turn; adding it again moves it to the end.
  void Add(Component& component, IFrameAnimated& animated);
  // Unregisters a component; unknown ones are ignored.
  void Remove(const Component& component);

  // Re-entrancy: a component may enable, disable or destroy others (and itself) during its step;
  // those added during the turn wait for the next frame, those removed are skipped.
  void Animations() override;

 private:
  struct Entry {
    Ref<Component> component;
    IFrameAnimated* animated;  // null once removed
  };
  // Drops removed entries, keeping the order of the others.
  void Compact();

  RuntimeContext* context_;
  std::vector<Entry> entries_;
  // During the turn, removed entries are only marked, so the turn's indices stay valid.
  bool stepping_ = false;
};

}  // namespace engine
