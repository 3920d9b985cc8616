#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"

namespace animation_test {

// A file text that a reader must refuse, and what its error says after the file's name.
struct BadFile {
  std::string text;
  std::string message;
};

// Checks that `parse(text, "bad.json")` throws FormatException with exactly "bad.json" + message.
template <class Parse>
void ExpectRefused(Parse parse, const BadFile& c) {
  try {
    parse(c.text, "bad.json");
    ADD_FAILURE() << "accepted " << c.text;
  } catch (const engine::FormatException& e) {
    EXPECT_EQ(std::string(e.what()), "bad.json" + c.message);
  }
}

}  // namespace animation_test
