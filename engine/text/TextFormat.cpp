/*
 * Fills a composite format pattern in one left-to-right scan, copying literal text and putting
 * each argument's padded text in place of its item. Fill does the work for both public methods and
 * does not stop at a fault: it keeps the faulty piece as written, records a message and goes on.
 * FormatList logs that message and returns the text anyway, while TryFormat returns the text only
 * when no message was recorded.
 */
#include "engine/text/TextFormat.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/text/Utf16Text.h"

namespace engine {

namespace {

// .NET's limits on the index and the width of an item.
constexpr long IndexLimit = 1000000;
constexpr long WidthLimit = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Formats every item it can; the first fault found is kept in `error`.
std::string Fill(const CultureInfo& culture, std::string_view f, std::span<const FormatArg> args, std::string& error) {
  std::string out;
  // An empty `error` stands for "no fault so far", so callers pass in an empty string, and later
  // faults leave the first message in place.
  auto fail = [&](std::string message) {
    if (error.empty()) error = std::move(message);
  };
  size_t pos = 0;
  while (pos < f.size()) {
    const char c = f[pos];
    if (c == '}') {
      // Pairs are taken from the left: in "}}}" the first two write one brace and the third is a
      // stray.
      if (pos + 1 < f.size() && f[pos + 1] == '}') {
        out.push_back('}');
        pos += 2;
      } else {
        fail(fmt::format("a '}}' at {} closes no item", pos));
        out.push_back('}');
        ++pos;
      }
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++pos;
      continue;
    }
    if (pos + 1 < f.size() && f[pos + 1] == '{') {
      out.push_back('{');
      pos += 2;
      continue;
    }
    // An item: the index, blanks, an optional alignment, blanks, an optional format, the brace.
    const size_t start = pos;
    size_t p = pos + 1;
    auto skipBlanks = [&] {
      while (p < f.size() && f[p] == ' ') ++p;
    };
    auto readNumber = [&](long limit, long& value) {
      if (p >= f.size() || !IsDigit(f[p])) return false;
      value = 0;
      while (p < f.size() && IsDigit(f[p])) {
        value = value * 10 + (f[p++] - '0');
        // Checking after every digit keeps `value` under 10,000,000, so a long run of digits
        // cannot overflow even a 32-bit long. The limit itself is refused: 999999 passes, 1000000
        // does not.
        if (value >= limit) return false;
      }
      return true;
    };
    long index = 0, width = 0;
    bool left = false, ok = readNumber(IndexLimit, index);
    std::string_view itemFormat;
    if (ok) {
      skipBlanks();
      if (p < f.size() && f[p] == ',') {
        ++p;
        skipBlanks();
        if (p < f.size() && f[p] == '-') {
          left = true;
          ++p;
        }
        ok = readNumber(WidthLimit, width);
        skipBlanks();
      }
    }
    // The format ends at the first brace of either kind, so it cannot contain one; stopping at '{'
    // makes the check below fail. "{0:}" yields an empty format, the same as "{0}".
    if (ok && p < f.size() && f[p] == ':') {
      const size_t formatStart = ++p;
      while (p < f.size() && f[p] != '}' && f[p] != '{') ++p;
      itemFormat = f.substr(formatStart, p - formatStart);
    }
    ok = ok && p < f.size() && f[p] == '}';
    if (!ok) {
      // Leave the malformed item as written, up to and including its closing brace if it has one.
      size_t end = f.find('}', start);
      // The search restarts at the item's opening brace, so "{0:a{1}" is kept whole as one
      // malformed item and its inner "{1}" is not filled in. Without a closing brace the rest of
      // the pattern is copied and the scan ends.
      end = end == std::string_view::npos ? f.size() : end + 1;
      fail(fmt::format("the item \"{}\" is malformed", f.substr(start, end - start)));
      out.append(f.substr(start, end - start));
      pos = end;
      continue;
    }
    const std::string_view item = f.substr(start, p + 1 - start);
    pos = p + 1;
    if (static_cast<size_t>(index) >= args.size()) {
      fail(fmt::format("the item \"{}\" names argument {} of {}", item, index, args.size()));
      out.append(item);
      continue;
    }
    std::optional<std::string> text = args[static_cast<size_t>(index)].ToString(itemFormat, culture);
    if (!text) {
      fail(fmt::format("the item \"{}\" has a format its argument does not have", item));
      out.append(item);
      continue;
    }
    const size_t length = Utf16Text::Length(*text);
    // The comparison comes first because the unsigned subtraction would wrap for a text longer
    // than the width. Width 5 with "abc" pads 2; width 2 pads nothing and does not cut the text.
    const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (!left) out.append(pad, ' ');
    out += *text;
    if (left) out.append(pad, ' ');
  }
  return out;
}

}  // namespace

std::string TextFormat::FormatList(const CultureInfo& culture, std::string_view pattern,
                                   std::span<const FormatArg> args) {
  std::string error;
  std::string out = Fill(culture, pattern, args, error);
  if (!error.empty()) Log::Error("Format \"{}\": {}", pattern, error);
  return out;
}

std::optional<std::string> TextFormat::TryFormat(const CultureInfo& culture, std::string_view pattern,
                                                 std::span<const FormatArg> args, std::string* error) {
  std::string fault;
  std::string out = Fill(culture, pattern, args, fault);
  if (fault.empty()) return out;
  if (error) *error = std::move(fault);
  return std::nullopt;
}

}  // namespace engine
