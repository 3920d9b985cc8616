/*
 * Turns one ffmpeg diagnostic line into optional numbers. Read looks for the marker texts, cuts
 * out what follows each with After, and passes it to ParseTime or ParseSpeed, which accept the
 * whole text or nothing. No state is kept between lines, so a figure that fails to parse is just
 * absent from that line's result.
 */
#include "app/dance/reelmill/FfmpegStats.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Reelmill {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of 1 to `most` digits at `at`, moving `at` past it.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t most) {
  std::size_t start = at;
  int value = 0;
  while (at < text.size() && IsDigit(text[at]) && at - start < most) value = value * 10 + (text[at++] - '0');
  // With `most` 2, "123" gives 12 and leaves `at` on the "3", so the caller must check what
  // follows.
  if (at == start) return std::nullopt;
  return value;
}

// The text after `key` up to the first character that `stop` accepts.
template <class Stop>
std::string_view After(std::string_view line, std::string_view key, Stop stop) {
  std::size_t at = line.find(key);
  // A missing key and a key with nothing after it both give empty text, which both parsers reject.
  if (at == std::string_view::npos) return {};
  std::string_view rest = line.substr(at + key.size());
  std::size_t end = 0;
  while (end < rest.size() && !stop(rest[end])) ++end;
  return rest.substr(0, end);
}

}  // namespace

std::optional<double> FfmpegStats::ParseTime(std::string_view text) {
  std::size_t at = 0;
  auto hours = Digits(text, at, 2);
  if (!hours || at >= text.size() || text[at++] != ':') return std::nullopt;
  std::size_t mark = at;
  auto minutes = Digits(text, at, 2);
  // `at - mark` is the number of digits read: minutes and seconds need exactly two, while hours
  // may have one.
  if (!minutes || at - mark != 2 || at >= text.size() || text[at++] != ':') return std::nullopt;
  mark = at;
  auto seconds = Digits(text, at, 2);
  if (!seconds || at - mark != 2) return std::nullopt;
  double fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    double scale = 0.1;
    std::size_t digits = 0;
    // A tenth fraction digit stays unread and fails the end-of-text check below.
    while (at < text.size() && IsDigit(text[at]) && digits < 9) {
      fraction += (text[at++] - '0') * scale;
      scale /= 10;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
  }
  if (at != text.size() || *hours >= 24 || *minutes >= 60 || *seconds >= 60) return std::nullopt;
  // "01:02:03.5" gives 3600 + 120 + 3 + 0.5 = 3723.5.
  return *hours * 3600.0 + *minutes * 60.0 + *seconds + fraction;
}

std::optional<double> FfmpegStats::ParseSpeed(std::string_view text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  // Only the invariant form: digits, one point, an exponent; no hexadecimal, infinity or locale.
  for (char c : text)
    if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // "1.5e" stops strtod before the end and "1e999" overflows to infinity; both are refused.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

FfmpegStats::Line FfmpegStats::Read(std::string_view line) {
  Line result;
  if (line.find("Duration: ") != std::string_view::npos) {
    result.durationSeconds = ParseTime(After(line, "Duration: ", [](char c) { return c == ','; }));
    return result;
  }
  if (line.find("time=") == std::string_view::npos || line.find("speed=") == std::string_view::npos) return result;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  result.timeSeconds = ParseTime(After(line, "time=", blank));
  // ffmpeg pads the figure after "speed=" with blanks.
  std::string_view speed = After(line, "speed=", [](char c) { return c == 'x'; });
  while (!speed.empty() && blank(speed.front())) speed.remove_prefix(1);
  result.speed = ParseSpeed(speed);
  return result;
}

}  // namespace Reelmill
