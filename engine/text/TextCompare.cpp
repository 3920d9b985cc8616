#include "engine/text/TextCompare.h"

#include "engine/text/Utf8Codec.h"

namespace engine {

namespace {

// One rule of the simple case mapping: capitals `first` to `last` whose small letters are `delta`
// further on, or, for alternating pairs, a capital at every other code point with its small letter
// right after it.
struct CaseRange {
  uint32_t first, last;
  uint32_t delta;  // 0 for alternating pairs
};

constexpr CaseRange CaseRanges[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0100, 0x012F, 0},  {0x0132, 0x0137, 0},
    {0x0139, 0x0148, 0},  {0x014A, 0x0177, 0},  {0x0179, 0x017E, 0},  {0x0386, 0x0386, 38}, {0x0388, 0x038A, 37},
    {0x038C, 0x038C, 64}, {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32}, {0x0460, 0x0481, 0},  {0x048A, 0x04BF, 0},  {0x04D0, 0x04FF, 0},  {0x0531, 0x0556, 48},
    {0x1E00, 0x1E95, 0},  {0x1EA0, 0x1EFF, 0},  {0xFF21, 0xFF3A, 32},
};

// Decodes the next character, a byte that is not UTF-8 standing as U+FFFD.
uint32_t NextOrReplacement(std::string_view s, size_t& pos) {
  uint32_t cp;
  return Utf8Codec::Next(s, pos, cp) ? cp : Utf8Codec::Replacement;
}

// The first UTF-16 unit of a code point; two different code points compare in UTF-16 order as
// their first units do, or as themselves when those are equal (both past U+FFFF).
uint32_t FirstUnit(uint32_t cp) { return cp > 0xFFFF ? 0xD800 + ((cp - 0x10000) >> 10) : cp; }

int CompareUnits(uint32_t x, uint32_t y) {
  if (x == y) return 0;
  uint32_t ux = FirstUnit(x), uy = FirstUnit(y);
  if (ux != uy) return ux < uy ? -1 : 1;
  return x < y ? -1 : 1;
}

template <class Map>
int CompareMapped(std::string_view a, std::string_view b, Map map) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    int c = CompareUnits(map(NextOrReplacement(a, i)), map(NextOrReplacement(b, j)));
    if (c != 0) return c;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) Utf8Codec::Append(out, map(NextOrReplacement(text, pos)));
  return out;
}

// The sort weight of one character in CompareIgnoreCase: blanks and punctuation, then digits, then
// letters without case, then everything else.
uint64_t Weight(uint32_t c) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;  // Latin-1 capitals
  if (c < 0x80) {
    if (c >= 'a' && c <= 'z') return 0x300 + c;
    if (c >= '0' && c <= '9') return 0x200 + c;
    return 0x100 + c;
  }
  return 0x1000 + static_cast<uint64_t>(c);
}

}  // namespace

uint32_t TextCompare::ToUpper(uint32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  if (cp == 0x00B5) return 0x039C;  // micro sign
  if (cp == 0x00FF) return 0x0178;
  if (cp == 0x03C2) return 0x03A3;  // final sigma
  for (const CaseRange& r : CaseRanges) {
    if (r.delta == 0) {
      if (cp > r.first && cp <= r.last && (cp - r.first) % 2 == 1) return cp - 1;
    } else if (cp >= r.first + r.delta && cp <= r.last + r.delta) {
      return cp - r.delta;
    }
  }
  return cp;
}

uint32_t TextCompare::ToLower(uint32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  if (cp == 0x0178) return 0x00FF;
  for (const CaseRange& r : CaseRanges) {
    if (cp < r.first || cp > r.last) continue;
    if (r.delta != 0) return cp + r.delta;
    if ((cp - r.first) % 2 == 0) return cp + 1;
  }
  return cp;
}

int TextCompare::CompareOrdinal(std::string_view a, std::string_view b) {
  return CompareMapped(a, b, [](uint32_t c) { return c; });
}

int TextCompare::CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
  return CompareMapped(a, b, [](uint32_t c) { return ToUpper(c); });
}

int TextCompare::CompareIgnoreCase(std::string_view a, std::string_view b) {
  // Here a byte that is not UTF-8 sorts as its own value, so distinct broken texts stay distinct.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    uint32_t x, y;
    Utf8Codec::Next(a, i, x);
    Utf8Codec::Next(b, j, y);
    uint64_t wx = Weight(x), wy = Weight(y);
    if (wx != wy) return wx < wy ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string TextCompare::ToUpperInvariant(std::string_view text) {
  return MapText(text, [](uint32_t c) { return ToUpper(c); });
}

std::string TextCompare::ToLowerInvariant(std::string_view text) {
  return MapText(text, [](uint32_t c) { return ToLower(c); });
}

}  // namespace engine
