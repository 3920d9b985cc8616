/*
 * Formats a decimal number by a custom pattern such as "#,##0.00;(0)". Apply picks the section for
 * the number's sign, Measure reads that section once to count placeholders and find scaling, and
 * the number is scaled and rounded to fit. A second walk over the same section then writes the
 * text, taking digits from left to right. Both walks must agree on what counts as a quote, an
 * escape, a placeholder or an exponent, or the positions worked out in the first would not fit the
 * second.
 */
#include "engine/text/CustomNumberFormat.h"

#include <vector>

namespace engine {

namespace {

// The per-mille sign U+2030 in UTF-8; the format is read byte by byte, so it is matched whole.
constexpr std::string_view PerMille = "\xE2\x80\xB0";
// Larger than any real position, so a section without "0" fails the firstDigit < decimalPos test
// and asks for no leading zeros.
constexpr int NoDigit = 0x7FFFFFFF;

bool PerMilleAt(std::string_view f, size_t i) { return f.substr(i, PerMille.size()) == PerMille; }

// The start of section `section` (0 positive, 1 negative, 2 zero), or 0 when the format has no such
// section or it is empty, so that the first section serves instead.
size_t FindSection(std::string_view f, int section) {
  // Quoted and escaped characters are skipped, so a ";" inside them does not end a section. In
  // "0;;z" section 1 is empty and gives 0, while section 2 gives 3, the index of "z".
  if (section == 0) return 0;
  size_t src = 0;
  while (src < f.size()) {
    char ch = f[src++];
    if (ch == '\'' || ch == '"') {
      while (src < f.size() && f[src++] != ch) {
      }
    } else if (ch == '\\') {
      if (src < f.size()) ++src;
    } else if (ch == ';') {
      if (--section != 0) continue;
      if (src < f.size() && f[src] != ';') return src;
      return 0;
    }
  }
  return 0;
}

// What the first pass learns about one section.
struct SectionShape {
  // Counts "#" and "0" alike; the three positions below are measured in these placeholders.
  // "#,##0.0#" gives digitCount 6, decimalPos 4, firstDigit 3 and lastDigit 5.
  int digitCount = 0;
  int decimalPos = -1;
  int firstDigit = NoDigit;
  int lastDigit = 0;
  bool scientific = false;
  bool thousandSeps = false;
  // Powers of ten to apply to the value: "%" adds 2, a per-mille sign 3, and a comma that scales
  // takes off 3.
  int scaleAdjust = 0;
};

SectionShape Measure(std::string_view f, size_t src) {
  SectionShape s;
  int thousandPos = -1, thousandCount = 0;
  while (src < f.size() && f[src] != ';') {
    if (PerMilleAt(f, src)) {
      s.scaleAdjust += 3;
      src += PerMille.size();
      continue;
    }
    char ch = f[src++];
    switch (ch) {
      case '#': ++s.digitCount; break;
      case '0':
        if (s.firstDigit == NoDigit) s.firstDigit = s.digitCount;
        ++s.digitCount;
        s.lastDigit = s.digitCount;
        break;
      case '.':
        if (s.decimalPos < 0) s.decimalPos = s.digitCount;
        break;
      case ',':
        // A comma between integer placeholders asks for grouping, while commas right before the
        // point each divide by 1000. In "#,##0,," the first is at position 1 and the other two at
        // 4, the point's position, so the section groups and scales by -6: 1234567890 becomes
        // 1,235.
        if (s.digitCount > 0 && s.decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == s.digitCount) {
              ++thousandCount;
              break;
            }
            s.thousandSeps = true;
          }
          thousandPos = s.digitCount;
          thousandCount = 1;
        }
        break;
      case '%': s.scaleAdjust += 2; break;
      case '\'':
      case '"':
        while (src < f.size() && f[src++] != ch) {
        }
        break;
      case '\\':
        if (src < f.size()) ++src;
        break;
      case 'E':
      case 'e':
        if ((src < f.size() && f[src] == '0') ||
            (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
          // Steps over the sign or first zero and then the remaining zeros, so that the exponent's
          // zeros are not counted as digit placeholders.
          while (++src < f.size() && f[src] == '0') {
          }
          s.scientific = true;
        }
        break;
      default: break;
    }
  }
  // Without a point, one is assumed after the last placeholder; the comma test below relies on
  // this.
  if (s.decimalPos < 0) s.decimalPos = s.digitCount;
  if (thousandPos >= 0) {
    if (thousandPos == s.decimalPos)
      s.scaleAdjust -= thousandCount * 3;
    else
      s.thousandSeps = true;
  }
  return s;
}

}  // namespace

void CustomNumberFormat::AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar,
                                        int minDigits, bool positiveSign) {
  out.push_back(expChar);
  if (value < 0) {
    out += info.negativeSign;
    value = -value;
  } else if (positiveSign) {
    out += info.positiveSign;
  }
  // minDigits is a minimum: 5 with two digits gives 05, but 123 stays whole.
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// This follows .NET's NumberToStringFormat step by step, so that odd formats ("#,#,0", "0.#0",
// "E" without digits, repeated points) come out as they do there.
std::string CustomNumberFormat::Apply(DecimalDigits number, std::string_view f, const NumberFormatInfo& info) {
  size_t section = FindSection(f, number.IsZero() ? 2 : number.negative ? 1 : 0);
  SectionShape s;
  // Runs at most twice. Rounding can turn a small number into zero, which may have its own
  // section: 0.3 with "0;-0;z" rounds to zero, moves to the third section and comes out as "z".
  for (;;) {
    s = Measure(f, section);
    if (!number.IsZero()) {
      number.scale += s.scaleAdjust;
      // The number of digits to keep. 1234.567 with "0.0" keeps 4 + 2 - 1 = 5 and becomes 1234.6;
      // with "0.0E+0" it keeps one per placeholder, 2, and becomes 1.2E+3.
      int pos = s.scientific ? s.digitCount : number.scale + s.digitCount - s.decimalPos;
      number.Round(pos, true);
      if (number.IsZero()) {
        size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      // Only floating numbers keep the sign of a negative zero.
      if (!number.floating) number.negative = false;
      number.scale = 0;
    }
    break;
  }

  // Turns both positions into distances from the point, positive to its left and negative to its
  // right. Zeros are filled in between these two bounds.
  int firstDigit = s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0;
  int lastDigit = s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0;
  int digPos, adjust;
  if (s.scientific) {
    digPos = s.decimalPos;
    adjust = 0;
  } else {
    // digPos is the place of the next digit, 1 for units and 0 for the first decimal. adjust is
    // how many integer digits exceed the placeholders, or, when negative, how many placeholders
    // come before the first digit. For 5 with "000" they start at 3 and -2, giving 005.
    digPos = number.scale > s.decimalPos ? number.scale : s.decimalPos;
    adjust = number.scale - s.decimalPos;
  }

  // The digit positions (counted from the decimal point) after which a group separator goes.
  std::vector<int> separatorAt;
  if (s.thousandSeps && !info.groupSeparator.empty() && !info.groupSizes.empty()) {
    size_t sizeIndex = 0;
    int total = info.groupSizes[0], size = total;
    int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    // Leading zeros are grouped as well, so 5 with "0,000" gives 0,005.
    int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
    while (numDigits > total && size != 0) {
      // Positions are stored in rising order and used from the back, since output starts at the
      // highest digit. 1234567 stores 3 and 6, and the first separator follows the digit at place
      // 7. A group size of 0 ends the grouping.
      separatorAt.push_back(total);
      if (sizeIndex + 1 < info.groupSizes.size()) size = info.groupSizes[++sizeIndex];
      total += size;
    }
  }
  auto separatorAfter = [&](std::string& out) {
    if (!separatorAt.empty() && digPos > 1 && digPos == separatorAt.back() + 1) {
      out += info.groupSeparator;
      separatorAt.pop_back();
    }
  };

  std::string out;
  // A section of its own for negative numbers writes its own sign, so this applies to the first
  // section alone.
  const bool signFirst = number.negative && section == 0 && number.scale != 0;
  if (signFirst) out += info.negativeSign;
  bool decimalWritten = false;
  size_t cur = 0;
  auto nextDigit = [&]() -> char { return cur < number.digits.size() ? number.digits[cur] : '\0'; };
  size_t src = section;
  while (src < f.size() && f[src] != ';') {
    if (PerMilleAt(f, src)) {
      out += info.perMilleSymbol;
      src += PerMille.size();
      continue;
    }
    char ch = f[src++];
    // The point counts here too, so that 12.5 with ".00" still gives 12.50. With "0-0", 1234
    // becomes 123-4.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Integer digits beyond the placeholders all go before the first one.
      while (adjust > 0) {
        char d = nextDigit();
        out.push_back(d != '\0' ? number.digits[cur++] : '0');
        separatorAfter(out);
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        if (adjust < 0) {
          ++adjust;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros go on only as far as the last "0" placeholder: 1.5 with
          // "0.00#" gives 1.50.
          c = nextDigit() != '\0' ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
        }
        if (c != '\0') {
          out.push_back(c);
          // Must come before digPos is lowered, because it compares the place of the digit just
          // written.
          separatorAfter(out);
        }
        --digPos;
        break;
      }
      case '.':
        // A repeated point is not written again, and a point with nothing after it not at all.
        if (digPos != 0 || decimalWritten) break;
        // A "0" after the point forces it; with "#" alone it needs digits left to show, so 3 with
        // "0.##" gives 3.
        if (lastDigit < 0 || (s.decimalPos < s.digitCount && nextDigit() != '\0')) {
          out += info.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%': out += info.percentSymbol; break;
      case ',': break;
      case '\'':
      case '"':
        while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
        if (src < f.size()) ++src;
        break;
      case '\\':
        if (src < f.size()) out.push_back(f[src++]);
        break;
      case 'E':
      case 'e': {
        if (!s.scientific) {
          out.push_back(ch);
          if (src < f.size() && (f[src] == '+' || f[src] == '-')) out.push_back(f[src++]);
          while (src < f.size() && f[src] == '0') out.push_back(f[src++]);
          break;
        }
        bool positiveSign = false;
        int minDigits = 0;
        if (src < f.size() && f[src] == '0') {
          // Counted here because the loop below steps past this zero before it counts; with a
          // sign, that step passes the sign instead.
          ++minDigits;
        } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
          positiveSign = true;
        } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
          out.push_back(ch);
          break;
        }
        while (++src < f.size() && f[src] == '0') ++minDigits;
        if (minDigits > 10) minDigits = 10;
        int exponent = number.IsZero() ? 0 : number.scale - s.decimalPos;
        AppendExponent(out, info, exponent, ch, minDigits, positiveSign);
        // The exponent is written once; a later "E" is copied as text.
        s.scientific = false;
        break;
      }
      // Other bytes pass through one at a time, which leaves multi-byte UTF-8 characters intact.
      default: out.push_back(ch); break;
    }
  }
  // A number whose point falls right before its first digit (such as -0.5, or a negative zero) gets
  // its sign only when something was written, so "#" of -0.0 stays empty.
  if (number.negative && section == 0 && number.scale == 0 && !out.empty()) out.insert(0, info.negativeSign);
  return out;
}

}  // namespace engine
