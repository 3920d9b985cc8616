#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font/FontLibrary.h"
#include "engine/font/RichTextParser.h"
#include "engine/font/ShapedText.h"
#include "engine/font/TextLayout.h"
#include "engine/font/Utf8.h"
#include "engine/testing/TestPlayer.h"

namespace font_test {

// A text parsed, shaped and laid out, with the warnings the layout gave.
struct Laid {
  engine::ParsedText parsed;
  engine::ShapedText shaped;
  engine::TextLayout layout;
  std::vector<std::string> warnings;

  // The text of each line, its line break included.
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines()) {
      std::string text;
      for (int i = line.firstChar; i < line.endChar; ++i)
        engine::Utf8::Append(text, parsed.characters[static_cast<std::size_t>(i)].code);
      lines.push_back(text);
    }
    return lines;
  }
};

// A fresh context whose font library lays texts out in DejaVu Sans.
class TextFixture : public ::testing::Test {
 protected:
  static Laid Lay(const std::string& text, engine::TextLayoutSettings settings = {},
                  const std::string& font = "DejaVu Sans") {
    Laid laid;
    engine::RichTextParser::Options options;
    options.fontSize = settings.ParseSize();
    laid.parsed = engine::RichTextParser::Parse(text, options);
    laid.shaped = engine::ShapedText::Shape(laid.parsed, engine::FontLibrary::Current(), font);
    laid.layout = engine::TextLayout::Build(laid.parsed, laid.shaped, settings, &laid.warnings);
    return laid;
  }

  // The width of a text on one line at a font size, in pixels.
  static float Width(const std::string& text, float fontSize = 36) {
    engine::TextLayoutSettings s;
    s.fontSize = fontSize;
    s.wordWrapping = false;
    return Lay(text, s).layout.Size().x;
  }

  static engine::TextLayoutSettings Box(float width, float height, float fontSize = 36) {
    engine::TextLayoutSettings s;
    s.fontSize = fontSize;
    s.width = width;
    s.height = height;
    return s;
  }

  engine::TestPlayer player_;
};

}  // namespace font_test
