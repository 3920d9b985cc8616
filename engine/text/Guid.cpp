/*
 * Converts between sixteen bytes and their hexadecimal text, and makes random values. Parse trims
 * blanks and tries ParseExact with one format after another; ParseExact checks the enclosing
 * characters and leaves the digits to ReadDigits, and a mismatch comes back as an empty optional.
 * ToString walks the bytes in the same order, so its text parses back to the same value.
 */
#include "engine/text/Guid.h"

#include <random>

namespace engine {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads 32 hexadecimal digits, with hyphens after the 8th, 12th, 16th and 20th when `hyphens`.
std::optional<Guid> ReadDigits(std::string_view t, bool hyphens) {
  // This check keeps the indexing below in bounds: 16 digit pairs take 32 characters, and 4
  // hyphens make 36.
  if (t.size() != (hyphens ? 36u : 32u)) return std::nullopt;
  Guid::Bytes bytes{};
  size_t at = 0;
  for (size_t b = 0; b < bytes.size(); ++b) {
    // Two digits make a byte, so the hyphen after the 8th digit comes before byte 4.
    if (hyphens && (b == 4 || b == 6 || b == 8 || b == 10)) {
      if (t[at++] != '-') return std::nullopt;
    }
    int high = HexValue(t[at]), low = HexValue(t[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[b] = static_cast<uint8_t>(high << 4 | low);
    at += 2;
  }
  return Guid(bytes);
}

}  // namespace

Guid Guid::NewGuid() {
  // The seeding lambda runs once per thread, at its first call, and no lock is needed because no
  // other thread uses this generator.
  thread_local std::mt19937_64 generator([] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }());
  Bytes bytes{};
  for (size_t i = 0; i < bytes.size(); i += 8) {
    const uint64_t word = generator();
    for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
  }
  // Only the high half is replaced: 0xAB becomes 0x4B.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  // The low six bits stay random, so this byte lies between 0x80 and 0xBF.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  return Guid(bytes);
}

std::optional<Guid> Guid::ParseExact(std::string_view text, std::string_view format) {
  if (format == "D" || format == "d") return ReadDigits(text, true);
  if (format == "N" || format == "n") return ReadDigits(text, false);
  const bool braces = format == "B" || format == "b", parens = format == "P" || format == "p";
  if (!braces && !parens) return std::nullopt;
  // The size is tested first, so front() and back() never see an empty text.
  if (text.size() != 38 || text.front() != (braces ? '{' : '(') || text.back() != (braces ? '}' : ')'))
    return std::nullopt;
  return ReadDigits(text.substr(1, 36), true);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The order does not affect the result, since length and outer characters let at most one format
  // match.
  for (std::string_view format : {"D", "N", "B", "P"})
    if (std::optional<Guid> g = ParseExact(text, format)) return g;
  return std::nullopt;
}

std::optional<std::string> Guid::ToString(std::string_view format) const {
  const bool plain = format == "N" || format == "n";
  const bool braces = format == "B" || format == "b", parens = format == "P" || format == "p";
  if (!plain && !braces && !parens && !format.empty() && format != "D" && format != "d") return std::nullopt;
  std::string text;
  text.reserve(38);
  if (braces || parens) text.push_back(braces ? '{' : '(');
  for (size_t i = 0; i < bytes_.size(); ++i) {
    if (!plain && (i == 4 || i == 6 || i == 8 || i == 10)) text.push_back('-');
    text.push_back(HexDigits[bytes_[i] >> 4]);
    text.push_back(HexDigits[bytes_[i] & 0x0F]);
  }
  if (braces || parens) text.push_back(braces ? '}' : ')');
  return text;
}

// "D" is an accepted format, so the optional holds a text here.
std::string Guid::ToString() const { return *ToString("D"); }

}  // namespace engine
