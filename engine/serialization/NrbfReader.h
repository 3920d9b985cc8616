#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/NrbfMessage.h"

namespace engine {

// Bounds that keep the reader's memory and stack proportional to what a caller is willing to spend,
// whatever the message claims.
struct NrbfReaderLimits {
  // Member values and array elements of the whole message together, null runs counted in full.
  std::size_t maxValues = std::size_t{1} << 22;
  // Objects written inline inside other objects, nested.
  int maxDepth = 64;
};

// Reads one MS-NRBF message into an object graph, strictly: every length, count, type code and
// reference is checked, and anything else fails with FormatException.
class NrbfReader {
 public:
  // Parses the whole buffer, which must hold exactly one message from its header to its end record.
  static NrbfMessage Read(std::span<const std::uint8_t> bytes, const NrbfReaderLimits& limits = {});
};

}  // namespace engine
