#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pose/ILandmarkSource.h"

namespace platform {

// A recorded landmark feed and its text file. The file starts with the line "quor-landmarks 1";
// then one result per line, fields separated by single spaces: the time in microseconds since the
// run's first frame (strictly increasing), a person flag (0 or 1), then the image list and the world
// list, each either "-" (missing) or 99 numbers (x, y and z of the 33 landmarks). Without a person
// both lists are "-". Lines end with a line feed.
//
// As a source it answers with the last line at or before the asked time (nothing before the first
// line), in new list objects, so a recording replayed at the frame times it was made at gives back
// the same results.
class LandmarkRecording final : public ILandmarkSource {
 public:
  // The first line of every recording.
  static constexpr std::string_view kHeader = "quor-landmarks 1";
  // The bounds of a file the reader accepts.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
  static constexpr std::size_t kMaxLineBytes = std::size_t{16} * 1024;
  // Frame times are whole microseconds of a clock read in seconds: a replayed frame may come a
  // rounding step early, so a line counts from this much before its time.
  static constexpr std::int64_t kMatchToleranceUs = 1000;

  LandmarkRecording() = default;
  // A recording of these results (timestamps are times since the run's first frame); throws
  // ArgumentException when the times do not increase or a list does not hold 33 landmarks.
  explicit LandmarkRecording(std::vector<PoseResult> results);

  // Reads a recording's text; throws FormatException naming the line of the first fault.
  static LandmarkRecording Parse(std::string_view text);
  // Reads a recording file; throws FormatException for bad content (also for a file beyond
  // kMaxFileBytes) and std::filesystem::filesystem_error when it cannot be read.
  static LandmarkRecording Load(const std::filesystem::path& path);

  // The recording as text; numbers are written in their shortest exact form, so they read back
  // unchanged.
  std::string ToText() const;
  // Writes the file whole (temporary file, then renamed over the old one).
  void Save(const std::filesystem::path& path) const;

  const std::vector<PoseResult>& Results() const { return results_; }
  // Appends a result later than the last one; throws ArgumentException otherwise.
  void Append(PoseResult result);

  PoseResult ResultAt(std::int64_t runTimeUs) const override;

 private:
  std::vector<PoseResult> results_;
};

}  // namespace platform
