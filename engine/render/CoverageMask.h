#pragma once

#include <cstdint>

namespace engine {

// An 8-bit coverage mask drawn in one colour, such as a rasterized glyph: 0 leaves the pixel, 255
// covers it fully. The pixels belong to whoever made the mask (a glyph cache) and must outlive the
// draw call that reads them.
struct CoverageMask {
  int width = 0;
  int height = 0;
  // width * height bytes, rows from the top row down.
  const std::uint8_t* pixels = nullptr;
};

}  // namespace engine
