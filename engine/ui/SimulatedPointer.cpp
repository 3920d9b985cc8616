#include "engine/ui/SimulatedPointer.h"

#include <memory>

#include "engine/core/RuntimeContext.h"
#include "engine/ui/UIRuntime.h"

namespace engine {

SimulatedPointer& SimulatedPointer::Install() {
  auto made = std::make_shared<SimulatedPointer>();
  SimulatedPointer& ref = *made;
  RuntimeContext::Current().Store().Set<PointerSource>(std::move(made));
  UIRuntime::Get();  // the runtime samples the pointer from the next frame on
  return ref;
}

void SimulatedPointer::MoveTo(Vector2 position) {
  PointerState s = last_;
  s.position = position;
  s.present = true;
  Queue(s);
}

void SimulatedPointer::Press(Vector2 position) { Queue({position, true, true}); }

void SimulatedPointer::Press() { Queue({last_.position, true, true}); }

void SimulatedPointer::Release() { Queue({last_.position, false, last_.present}); }

void SimulatedPointer::Scroll(Vector2 delta) {
  PointerState s = last_;
  s.scrollDelta = delta;
  Queue(s);
}

void SimulatedPointer::Leave() { Queue({last_.position, false, false}); }

void SimulatedPointer::Queue(PointerState state) {
  queue_.push_back(state);
  // A wheel turn belongs to its own sample only; the states derived from it do not repeat it.
  last_ = state;
  last_.scrollDelta = {};
}

PointerState SimulatedPointer::Sample() {
  if (!queue_.empty()) {
    current_ = queue_.front();
    queue_.pop_front();
    PointerState sampled = current_;
    current_.scrollDelta = {};
    return sampled;
  }
  return current_;
}

}  // namespace engine
