#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/Color.h"

namespace engine {

// Integer arithmetic on premultiplied RGBA8 pixels. A packed pixel is the four bytes red, green,
// blue, alpha read as one little-endian 32-bit word, so that two channels at a time can be scaled in
// the lanes 0x00ff00ff of a word.
struct PixelMath {
  using Rgba = std::array<std::uint8_t, 4>;

  // a * b / 255, rounded to nearest, for a and b in 0..255.
  static constexpr std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
  }

  static std::uint8_t ToByte(float v) {
    // Written so that NaN lands on 0.
    float clamped = v >= 1 ? 1 : (v > 0 ? v : 0);
    return static_cast<std::uint8_t>(std::lround(clamped * 255));
  }

  // A straight-alpha colour, clamped to [0, 1], as premultiplied bytes.
  static Rgba Premultiply(Color c) {
    float a = c.a >= 1 ? 1 : (c.a > 0 ? c.a : 0);
    return {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a)};
  }

  // Undoes premultiplication (colour channels of a transparent pixel become 0).
  static void Unpremultiply(const std::uint8_t* in, std::uint8_t* out) {
    unsigned a = in[3];
    out[3] = static_cast<std::uint8_t>(a);
    for (int c = 0; c < 3; ++c) {
      unsigned v = a == 0 ? 0 : (in[c] * 255u + a / 2) / a;
      out[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
  }

  static std::uint32_t Pack(const Rgba& p) {
    std::uint32_t v;
    std::memcpy(&v, p.data(), 4);
    return v;
  }
  static std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  static void Store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
  static std::uint32_t AlphaOf(std::uint32_t p) { return p >> 24; }

  // Every channel of p times f / 256, for f in 0..256.
  static std::uint32_t Scale(std::uint32_t p, std::uint32_t f) {
    std::uint32_t rb = ((p & 0x00ff00ffu) * f >> 8) & 0x00ff00ffu;
    std::uint32_t ag = (((p >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
  }

  // Source-over of premultiplied pixels: src + dst * (1 - src alpha), on all four channels, so that
  // semi-transparent over semi-transparent gives the right colour and coverage.
  static std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t inv = 255 - AlphaOf(src);
    // inv + (inv >> 7) maps 0..255 to 0..256, so that an opaque source replaces and a clear one keeps.
    return src + Scale(dst, inv + (inv >> 7));
  }

  // Bilinear mix of four packed texels with 8-bit weights fx, fy (0..255) towards p10/p01.
  static std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                                std::uint32_t fx, std::uint32_t fy) {
    std::uint32_t top = Lerp(p00, p10, fx);
    std::uint32_t bottom = Lerp(p01, p11, fx);
    return Lerp(top, bottom, fy);
  }

  // a towards b by f / 256.
  static std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
  }

  // Channel-wise product with a premultiplied tint given as factors 0..256 per channel.
  static std::uint32_t Modulate(std::uint32_t p, const std::array<std::uint32_t, 4>& f) {
    std::uint32_t r = (p & 0xffu) * f[0] >> 8;
    std::uint32_t g = ((p >> 8) & 0xffu) * f[1] >> 8;
    std::uint32_t b = ((p >> 16) & 0xffu) * f[2] >> 8;
    std::uint32_t a = (p >> 24) * f[3] >> 8;
    return r | (g << 8) | (b << 16) | (a << 24);
  }
};

}  // namespace engine
