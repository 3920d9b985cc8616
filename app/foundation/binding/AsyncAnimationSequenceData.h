#pragma once

#include "app/foundation/animation/AsyncAnimationSequence.h"

namespace Lumard::Binding::BindingBehaviours {

// One state of a bound status animation: the sequence played on entering it, and whether the
// view's object is deactivated once the state has been reached.
struct AsyncAnimationSequenceData {
  AsyncAnimationSequence animation;
  bool disableAfterTransition = false;
};

}  // namespace Lumard::Binding::BindingBehaviours
