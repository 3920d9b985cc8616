#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The keys the engine tells apart. Letters and digits are listed so that shortcuts (select all) and
// tests can name them; every other printable key reaches the app as text input only.
enum class KeyCode {
  None,
  Backspace,
  Delete,
  Tab,
  Return,
  KeypadEnter,
  Escape,
  Space,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Home,
  End,
  PageUp,
  PageDown,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
};

// Modifier keys held with a key, as bit flags.
enum class KeyModifiers : uint8_t {
  None = 0,
  Shift = 1,
  Control = 2,
  Alt = 4,
  // The command key of a desktop keyboard; shortcuts accept it where they accept Control.
  Command = 8,
};

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
  return static_cast<KeyModifiers>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasModifier(KeyModifiers set, KeyModifiers flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

// One thing the keyboard did: a key went down (repeats of a held key come as further downs), a key
// went up, or text was entered (what the key produced with the current layout and modifiers, UTF-8).
struct KeyboardEvent {
  enum class Type { KeyDown, KeyUp, Text };

  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  KeyModifiers modifiers = KeyModifiers::None;
  std::string text;

  static KeyboardEvent Down(KeyCode key, KeyModifiers modifiers = KeyModifiers::None) {
    return {Type::KeyDown, key, modifiers, {}};
  }
  static KeyboardEvent Up(KeyCode key, KeyModifiers modifiers = KeyModifiers::None) {
    return {Type::KeyUp, key, modifiers, {}};
  }
  static KeyboardEvent Input(std::string text) {
    return {Type::Text, KeyCode::None, KeyModifiers::None, std::move(text)};
  }

  bool IsDown(KeyCode k) const { return type == Type::KeyDown && key == k; }
  // Control or Command held: the modifier of editing shortcuts.
  bool HasShortcutModifier() const {
    return HasModifier(modifiers, KeyModifiers::Control) || HasModifier(modifiers, KeyModifiers::Command);
  }
  bool HasShift() const { return HasModifier(modifiers, KeyModifiers::Shift); }
};

}  // namespace engine
