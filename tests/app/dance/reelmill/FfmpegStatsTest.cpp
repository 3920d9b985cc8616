/*
 * Feeds single lines of ffmpeg output to FfmpegStats::Read and compares the optional duration,
 * time and speed it returns. A value that is not well formed stays absent instead of becoming
 * zero.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/dance/reelmill/FfmpegStats.h"

namespace {

using Reelmill::FfmpegStats;

TEST(FfmpegStatsTest, StatsLinesGiveTimeAndSpeedAndAnythingOddGivesNothing) {
  struct Case {
    const char* line;
    std::optional<double> duration, time, speed;
  };
  // Hours end at 23 and minutes at 59: 23:59:59.99 gives 82800 + 3540 + 59.99 = 86399.99. Speed is
  // judged apart from the time's value, so 1e3x counts beside a refused 24:00:00, but a line with
  // no time field gives no speed.
  const Case cases[] = {
      {"  Duration: 00:00:02.00, start: 0.000000, bitrate: 5 kb/s", 2.0, {}, {}},
      {"  Duration: N/A, bitrate: N/A", {}, {}, {}},
      {"frame=   30 fps=0.0 q=-1.0 size=  12kB time=00:00:01.23 bitrate=  8.0kbits/s speed=2.46x", {}, 1.23, 2.46},
      {"frame=1 size=N/A time=N/A bitrate=N/A speed=N/A", {}, {}, {}},
      {"size=0kB time=-00:00:00.02 bitrate=N/A speed=   0x", {}, {}, 0.0},
      {"time=24:00:00.00 speed=1e3x", {}, {}, 1000.0},
      {"time=23:59:59.99 speed=-1x", {}, 86399.99, {}},
      {"time=00:61:00.00 speed=0.5.1x", {}, {}, {}},
      {"time=00:00:05 speed=inf", {}, 5.0, {}},
      {"time=1:02:03.5junk speed=1,5x", {}, {}, {}},
      {"speed=1.0x without a time", {}, {}, {}},
  };
  for (const Case& c : cases) {
    FfmpegStats::Line got = FfmpegStats::Read(c.line);
    EXPECT_EQ(got.durationSeconds.has_value(), c.duration.has_value()) << c.line;
    if (got.durationSeconds && c.duration) {
      EXPECT_NEAR(*got.durationSeconds, *c.duration, 1e-9) << c.line;
    }
    EXPECT_EQ(got.timeSeconds.has_value(), c.time.has_value()) << c.line;
    if (got.timeSeconds && c.time) {
      EXPECT_NEAR(*got.timeSeconds, *c.time, 1e-9) << c.line;
    }
    EXPECT_EQ(got.speed, c.speed) << c.line;
  }
}

}  // namespace
