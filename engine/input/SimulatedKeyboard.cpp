/*
 * Collects key and text events queued from code and hands them over, oldest first, when the
 * frame's sample drains it. Install must run before events can be queued on the registered
 * keyboard.
 */
#include "engine/input/SimulatedKeyboard.h"

#include <memory>

#include "engine/core/RuntimeContext.h"
#include "engine/input/Keyboard.h"

namespace engine {

SimulatedKeyboard& SimulatedKeyboard::Install() {
  auto made = std::make_shared<SimulatedKeyboard>();
  SimulatedKeyboard& ref = *made;
  // The reference is taken before this line because the move leaves made empty. The type argument
  // files the object under the interface.
  RuntimeContext::Current().Store().Set<KeyboardSource>(std::move(made));
  Keyboard::Get();  // the keyboard samples the source from the next frame on
  return ref;
}

void SimulatedKeyboard::Press(KeyCode key, KeyModifiers modifiers) {
  Down(key, modifiers);
  Up(key, modifiers);
}

void SimulatedKeyboard::Down(KeyCode key, KeyModifiers modifiers) {
  queue_.push_back(KeyboardEvent::Down(key, modifiers));
}

void SimulatedKeyboard::Up(KeyCode key, KeyModifiers modifiers) { queue_.push_back(KeyboardEvent::Up(key, modifiers)); }

void SimulatedKeyboard::Type(const std::string& text) { queue_.push_back(KeyboardEvent::Input(text)); }

std::vector<KeyboardEvent> SimulatedKeyboard::Drain() {
  std::vector<KeyboardEvent> out;
  // The swap empties queue_, so an event is delivered once and an immediate second call returns
  // nothing.
  out.swap(queue_);
  return out;
}

}  // namespace engine
