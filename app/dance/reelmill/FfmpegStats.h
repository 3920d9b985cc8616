#pragma once

#include <optional>
#include <string_view>

namespace Reelmill {

// Strict readers of the figures in ffmpeg's diagnostic lines. Anything that does not read as the
// figure it should be ("N/A", a negative or day-long time, junk) is no figure at all.
class FfmpegStats {
 public:
  // What one diagnostic line says.
  struct Line {
    std::optional<double> durationSeconds;  // from "Duration: 00:00:02.00, ..."
    std::optional<double> timeSeconds;      // from "... time=00:00:01.23 ..."
    std::optional<double> speed;            // from "... speed=1.5x"
  };

  // A time written hours:minutes:seconds with an optional fraction, below 24 hours, minutes and
  // seconds below 60 (two digits each); nothing for anything else.
  static std::optional<double> ParseTime(std::string_view text);
  // A speed in the invariant form (digits with a decimal point and an optional exponent), finite and
  // not negative; nothing for anything else.
  static std::optional<double> ParseSpeed(std::string_view text);
  // The figures of one line: a "Duration: " line gives its duration; otherwise a line with both
  // "time=" and "speed=" gives those two.
  static Line Read(std::string_view line);
};

}  // namespace Reelmill
