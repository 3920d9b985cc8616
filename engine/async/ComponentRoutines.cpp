// The routine operations of Component, kept with the scheduler that runs them.
#include "engine/async/AsyncScheduler.h"
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
  return AsyncScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { AsyncScheduler::Current().Stop(*this, handle); }

void Component::StopAllRoutines() { AsyncScheduler::Current().StopAll(*this); }

}  // namespace engine
