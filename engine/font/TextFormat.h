#pragma once

#include <cstdint>

namespace engine {

enum class HorizontalAlignment : std::uint8_t { Left, Center, Right, Justified };
enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };

// What happens to text that does not fit its box.
enum class TextOverflow : std::uint8_t {
  Overflow,  // it shows past the box
  Truncate,  // lines below the box, and characters right of it on unwrapped lines, are hidden
  Ellipsis,  // as Truncate, with "…" where the hidden text begins
};

// How a label formats its text, in the label's units: what its editor sets and layout reads.
struct TextFormat {
  // The size of characters outside size tags.
  float fontSize = 36;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  // The distance between baselines as a multiple of the font's own line height.
  float lineSpacing = 1;
  bool wordWrapping = true;
  TextOverflow overflow = TextOverflow::Overflow;
  // On: the text takes the largest size between the limits at which it fits the box (all of it,
  // without breaking a word), or the minimum when none fits; every size scales by the same ratio.
  bool autoSize = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;

  // The size a text is parsed with, which size tags are relative to: under auto-size the maximum,
  // which layout then scales down.
  float ParseSize() const { return autoSize ? fontSizeMax : fontSize; }
};

}  // namespace engine
