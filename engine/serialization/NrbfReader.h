#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/NrbfMessage.h"

namespace engine {

// Bounds that keep the reader's memory and stack proportional to what a caller is willing to spend,
// whatever the message claims.
struct NrbfReaderLimits {
  // Stored member values and array elements of the whole message together: the larger of this and
  // `valuesPerByte` for each byte of the message, so the budget grows with the file. Every record
  // counts one; null runs that end an array cost nothing more (they are not stored), null runs
  // followed by a value count in full.
  std::size_t maxValues = std::size_t{1} << 22;
  std::size_t valuesPerByte = 1;
  // Objects written inline inside other objects, nested.
  int maxDepth = 64;

  // The value budget for a message of `bytes` bytes.
  std::size_t ValueBudget(std::size_t bytes) const {
    const std::size_t scaled =
        valuesPerByte != 0 && bytes > SIZE_MAX / valuesPerByte ? SIZE_MAX : bytes * valuesPerByte;
    return scaled > maxValues ? scaled : maxValues;
  }
};

// Reads one MS-NRBF message into an object graph, strictly: every length, count, type code and
// reference is checked, and anything else fails with FormatException.
class NrbfReader {
 public:
  // Parses the whole buffer, which must hold exactly one message from its header to its end record.
  static NrbfMessage Read(std::span<const std::uint8_t> bytes, const NrbfReaderLimits& limits = {});
};

}  // namespace engine
