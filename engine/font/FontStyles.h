#pragma once

#include <cstdint>

namespace engine {

// The styles a label applies to all of its text; rich-text tags add to them per character.
enum class FontStyles : std::uint8_t {
  Normal = 0,
  Bold = 1,
  Italic = 2,
  Underline = 4,
  Strikethrough = 8,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b) {
  return static_cast<FontStyles>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
  return static_cast<FontStyles>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
// Whether `styles` contains every style of `style`.
constexpr bool HasStyle(FontStyles styles, FontStyles style) { return (styles & style) == style; }

}  // namespace engine
