#include "app/foundation/cache/CacheFileName.h"

#include <array>
#include <cstdint>
#include <random>

namespace Lumard::Cache::Data {

namespace {

constexpr std::array<std::size_t, 4> HyphenAt = {8, 13, 18, 23};

bool IsHyphenPosition(std::size_t i) {
  for (std::size_t h : HyphenAt)
    if (i == h) return true;
  return false;
}

}  // namespace

std::string CacheFileName::NewRandom() {
  // One generator per thread, seeded from the system's entropy, so names drawn on several threads
  // neither race nor repeat one another.
  thread_local std::mt19937_64 generator([] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }());
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::uint64_t word = generator();
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant

  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(Digits[bytes[i] >> 4]);
    text.push_back(Digits[bytes[i] & 0x0F]);
  }
  return text;
}

bool CacheFileName::IsValid(std::string_view name) {
  if (name.size() != 36) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsHyphenPosition(i)) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

}  // namespace Lumard::Cache::Data
