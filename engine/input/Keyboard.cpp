/*
 * Turns the events drained each frame into a snapshot: the event list is replaced, while held keys
 * and modifiers carry over and are updated in event order.
 */
#include "engine/input/Keyboard.h"

#include "engine/core/RuntimeContext.h"
#include "engine/input/KeyboardSource.h"

namespace engine {

Keyboard::Keyboard() : context_(&RuntimeContext::Current()) { context_->AddSystem(*this); }

// Uses the context stored at construction, since another may be current by now.
Keyboard::~Keyboard() { context_->RemoveSystem(*this); }

Keyboard& Keyboard::Get() { return RuntimeContext::Current().Store().Get<Keyboard>(); }

bool Keyboard::GetKeyDown(KeyCode key) const {
  for (const KeyboardEvent& e : events_)
    if (e.IsDown(key)) return true;
  return false;
}

bool Keyboard::GetKeyUp(KeyCode key) const {
  for (const KeyboardEvent& e : events_)
    if (e.type == KeyboardEvent::Type::KeyUp && e.key == key) return true;
  return false;
}

std::string Keyboard::InputString() const {
  std::string text;
  for (const KeyboardEvent& e : events_)
    if (e.type == KeyboardEvent::Type::Text) text += e.text;
  return text;
}

void Keyboard::SampleInput() {
  events_.clear();
  if (auto* source = context_->Store().Find<KeyboardSource>()) events_ = source->Drain();
  for (const KeyboardEvent& e : events_) {
    // Text events made by Input carry no modifiers and would otherwise clear the ones held.
    if (e.type == KeyboardEvent::Type::Text) continue;
    if (e.type == KeyboardEvent::Type::KeyDown)
      held_.insert(e.key);
    else
      held_.erase(e.key);
    modifiers_ = e.modifiers;
  }
}

}  // namespace engine
