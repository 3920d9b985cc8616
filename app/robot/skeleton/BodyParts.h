/*
 * Bit flags naming the body regions of the overlay, with helpers to combine and test them.
 */
#pragma once

#include <cstdint>

namespace quor {

// Which parts of the body the overlay shows (flags).
enum class BodyParts : std::uint16_t {
  None = 0,
  Face = 1,
  Torso = 2,
  LeftArm = 4,
  LeftHand = 8,
  RightArm = 16,
  RightHand = 32,
  LowerBody = 64,
  // 124 is 4 + 8 + 16 + 32 + 64, so it leaves out Torso as well as Face.
  NoFace = 124,
  All = 127,
};

constexpr BodyParts operator|(BodyParts a, BodyParts b) {
  return static_cast<BodyParts>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool HasAll(BodyParts mask, BodyParts bits) {
  return (static_cast<std::uint16_t>(mask) & static_cast<std::uint16_t>(bits)) == static_cast<std::uint16_t>(bits);
}

}  // namespace quor
