#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace quor {

// One sticker or text laid over a dance take, placed by fractions of the video area.
class OverlayElementData {
 public:
  std::string Id;       // the sticker or text style in the catalogue
  float PositionX = 0;  // 0 left, 1 right
  float PositionY = 0;  // 0 bottom, 1 top
  std::string Text;     // text elements only
  std::string Color;    // text elements only, "#RRGGBB"
  float Scale = 0;      // between the smallest (0) and the largest (1) size

  engine::Vector2 PositionVector() const { return {PositionX, PositionY}; }
  void PositionVector(engine::Vector2 value) {
    PositionX = value.x;
    PositionY = value.y;
  }

  // The colour a text such as "#1A2B3C" names (exactly '#' and six hexadecimal digits, opaque);
  // nothing for any other text.
  static std::optional<engine::Color> ParseColor(std::string_view text);
};

}  // namespace quor
