#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyboardSource.h"

namespace engine {

// A keyboard driven by code. Calls queue events; the next frame's sample takes everything queued
// so far, so a test queues one frame's keys and steps one frame.
class SimulatedKeyboard : public KeyboardSource {
 public:
  // Makes a simulated keyboard and registers it as the current context's keyboard source.
  static SimulatedKeyboard& Install();

  // A key goes down and up again, with the text it types when it types one.
  void Press(KeyCode key, KeyModifiers modifiers = KeyModifiers::None);
  void Down(KeyCode key, KeyModifiers modifiers = KeyModifiers::None);
  void Up(KeyCode key, KeyModifiers modifiers = KeyModifiers::None);
  // Text input, as a keyboard layout or an input method delivers it (UTF-8).
  void Type(const std::string& text);

  size_t Pending() const { return queue_.size(); }
  std::vector<KeyboardEvent> Drain() override;

 private:
  std::vector<KeyboardEvent> queue_;
};

}  // namespace engine
