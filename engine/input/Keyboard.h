#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

class RuntimeContext;

// The keyboard as the current frame sees it, one per runtime context (a slot of its store, made on
// first use). In phase 1 it drains the registered KeyboardSource: this frame's events, the keys held
// and the modifiers follow from them. Without a source the keyboard is idle.
class Keyboard : public FrameSystem {
 public:
  Keyboard();
  ~Keyboard() override;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The current context's keyboard.
  static Keyboard& Get();

  // This frame's events, oldest first.
  const std::vector<KeyboardEvent>& Events() const { return events_; }
  // Whether the key is held after this frame's events.
  bool GetKey(KeyCode key) const { return held_.contains(key); }
  // Whether the key went down (or repeated) this frame.
  bool GetKeyDown(KeyCode key) const;
  // Whether the key went up this frame.
  bool GetKeyUp(KeyCode key) const;
  // The text typed this frame, in order (UTF-8).
  std::string InputString() const;
  // The modifiers held after this frame's events.
  KeyModifiers Modifiers() const { return modifiers_; }

  // Raised by the current event system when Escape (the phone's back key) went down and no
  // selected control took it, for example an input field that stops editing instead.
  Event<> BackPressed;

  void SampleInput() override;

 private:
  RuntimeContext* context_;
  std::vector<KeyboardEvent> events_;
  std::set<KeyCode> held_;
  KeyModifiers modifiers_ = KeyModifiers::None;
};

}  // namespace engine
