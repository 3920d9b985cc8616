#pragma once

#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding {

// An editor-configured UI animation that can be played over several frames or snapped to its end.
class IAsyncAnimation {
 public:
  virtual ~IAsyncAnimation() = default;

  // Returns a lazy frame-stepped routine that plays the animation; nothing happens until the caller
  // starts it on a component or awaits it inside its own routine, and its end is the end of the run.
  // `context` is the component the run happens for and that holds the animation (member routines of
  // a group are started on it); `audioSource` plays the clips, the shared default source when
  // absent. A run given a context ends at its next step once that component is destroyed, also when
  // it is nested in another component's routine, and touches the animation no more: the animation
  // is part of the holder's fields. A run given no context relies on its caller to keep the
  // animation alive until the run ends.
  virtual engine::Routine AnimateAsync(engine::Ref<engine::Component> context,
                                       engine::Ref<engine::AudioSource> audioSource = {}) = 0;
  // Applies the end state at once, raising the start and the end event only when asked.
  virtual void AnimateImmediate(bool invokeAnimationStart = false, bool invokeAnimationEnd = false) = 0;
};

// Whether a run that was given a live holder (`held`) has lost it since.
inline bool HolderGone(bool held, const engine::Ref<engine::Component>& context) { return held && !context; }

}  // namespace Lumard::Binding
