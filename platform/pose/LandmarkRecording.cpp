/*
 * Turns pose results into line-based text and back, and answers time lookups from the stored
 * results. Parsing splits a line into fields from the left, each helper consuming its part of the
 * same view, so the order of reads is the file format. Writing emits the fields in that same
 * order. Both ways of filling a recording check that times strictly increase, which the binary
 * search in ResultAt relies on.
 */
#include "platform/pose/LandmarkRecording.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/BoundedFile.h"

namespace platform {

namespace {

constexpr int kNumbersPerList = kPoseLandmarkCount * 3;

// Splits off the next space-separated field of `rest`.
bool NextField(std::string_view& rest, std::string_view& field) {
  // An empty field also counts as failure, so two spaces in a row are reported as a missing field
  // and not skipped.
  if (rest.empty()) return false;
  const size_t space = rest.find(' ');
  field = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  return !field.empty();
}

// Consumes one list from the front of `rest`, leaving it at whatever follows. Returns null for
// "-"; otherwise the list is complete, since anything short or malformed throws.
template <class L>
std::shared_ptr<const std::vector<L>> ReadList(std::string_view& rest, size_t line, const char* which) {
  auto bad = [&](const std::string& what) {
    return engine::FormatException(fmt::format("Landmark recording, line {}: {} {}.", line, which, what));
  };
  std::string_view field;
  if (!NextField(rest, field)) throw bad("list is missing");
  if (field == "-") return nullptr;
  auto list = std::make_shared<std::vector<L>>(kPoseLandmarkCount);
  for (int i = 0; i < kNumbersPerList; ++i) {
    // The field read for the "-" test is already the first number, so only later rounds fetch a
    // new one.
    if (i > 0 && !NextField(rest, field)) throw bad("list ends after " + std::to_string(i) + " of 99 numbers");
    float value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses trailing characters such as "1.5x"; the finite check is needed because
    // from_chars accepts "inf" and "nan".
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
      throw bad("list has a bad number \"" + std::string(field.substr(0, 32)) + "\"");
    // Number i belongs to landmark i / 3, and i % 3 picks the axis: i = 7 is the y of landmark 2.
    L& l = (*list)[static_cast<size_t>(i / 3)];
    (i % 3 == 0 ? l.x : i % 3 == 1 ? l.y : l.z) = value;
  }
  return list;
}

template <class L>
void WriteList(std::string& out, const std::shared_ptr<const std::vector<L>>& list) {
  if (!list) {
    out += " -";
    return;
  }
  // Each number brings its own leading space, so the list can directly follow the flag or the
  // previous list.
  for (const L& l : *list) fmt::format_to(std::back_inserter(out), " {} {} {}", l.x, l.y, l.z);
}

// A missing list is allowed, and an equal time is refused just like an earlier one.
void CheckResult(const PoseResult& r, const PoseResult* previous) {
  if (r.timestampUs < 0) throw engine::ArgumentException("A landmark recording's times can't be negative.");
  if (previous && r.timestampUs <= previous->timestampUs)
    throw engine::ArgumentException("A landmark recording's times must increase.");
  if ((r.landmarks && r.landmarks->size() != kPoseLandmarkCount) ||
      (r.worldLandmarks && r.worldLandmarks->size() != kPoseLandmarkCount))
    throw engine::ArgumentException("A landmark list of a recording must hold 33 landmarks.");
}

}  // namespace

LandmarkRecording::LandmarkRecording(std::vector<PoseResult> results) {
  for (auto& r : results) Append(std::move(r));
}

// The check comes before the push, so a refused result leaves the recording as it was.
void LandmarkRecording::Append(PoseResult result) {
  CheckResult(result, results_.empty() ? nullptr : &results_.back());
  results_.push_back(std::move(result));
}

LandmarkRecording LandmarkRecording::Parse(std::string_view text) {
  LandmarkRecording recording;
  size_t lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    ++lineNumber;
    // A cut-off last line is refused here; going on would also wrap `end + 1` round to 0 and
    // restart the loop at the top.
    if (end == std::string_view::npos)
      throw engine::FormatException(fmt::format("Landmark recording, line {}: the line has no line feed.", lineNumber));
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.size() > kMaxLineBytes)
      throw engine::FormatException(
          fmt::format("Landmark recording, line {}: the line is longer than {} bytes.", lineNumber, kMaxLineBytes));
    if (lineNumber == 1) {
      if (line != kHeader)
        throw engine::FormatException(
            fmt::format("Landmark recording, line 1: the file does not start with \"{}\".", kHeader));
      continue;
    }
    auto bad = [&](const std::string& what) {
      return engine::FormatException(fmt::format("Landmark recording, line {}: {}.", lineNumber, what));
    };
    std::string_view rest = line, field;
    PoseResult result;
    if (!NextField(rest, field)) throw bad("the time is missing");
    auto [timeEnd, timeError] = std::from_chars(field.data(), field.data() + field.size(), result.timestampUs);
    if (timeError != std::errc() || timeEnd != field.data() + field.size() || result.timestampUs < 0)
      throw bad("the time is not a whole number of microseconds");
    // Checked here and not through Append, so that the error is a FormatException with the line
    // number.
    if (!recording.results_.empty() && result.timestampUs <= recording.results_.back().timestampUs)
      throw bad("the time does not come after the previous line's");
    if (!NextField(rest, field) || (field != "0" && field != "1")) throw bad("the person flag is not 0 or 1");
    const bool person = field == "1";
    result.landmarks = ReadList<NormalizedLandmark>(rest, lineNumber, "the image");
    result.worldLandmarks = ReadList<Landmark>(rest, lineNumber, "the world");
    if (!rest.empty()) throw bad("there is more after the world list");
    // The reverse is accepted: a flag of 1 with two "-" lists reads as a result without landmarks,
    // and ToText writes it back with 0.
    if (!person && (result.landmarks || result.worldLandmarks)) throw bad("a line without a person has landmarks");
    recording.results_.push_back(std::move(result));
  }
  // Only empty text gets here with no lines; a header alone gives a valid recording without
  // results.
  if (lineNumber == 0) throw engine::FormatException("Landmark recording: the file is empty.");
  return recording;
}

LandmarkRecording LandmarkRecording::Load(const std::filesystem::path& path) {
  return Parse(engine::BoundedFile::ReadText(path, kMaxFileBytes));
}

std::string LandmarkRecording::ToText() const {
  std::string out(kHeader);
  out += '\n';
  for (const PoseResult& r : results_) {
    fmt::format_to(std::back_inserter(out), "{} {}", r.timestampUs, r.landmarks || r.worldLandmarks ? 1 : 0);
    WriteList(out, r.landmarks);
    WriteList(out, r.worldLandmarks);
    out += '\n';
  }
  return out;
}

void LandmarkRecording::Save(const std::filesystem::path& path) const { engine::AtomicFile::Write(path, ToText()); }

PoseResult LandmarkRecording::ResultAt(std::int64_t runTimeUs) const {
  const std::int64_t t = runTimeUs + kMatchToleranceUs;
  // Finds the first line later than t, so the one before it is the answer. With lines at 0, 33333
  // and 66667, asking for 32500 gives t = 33500 and picks 33333. Past the end, the last line keeps
  // being returned.
  auto after = std::upper_bound(results_.begin(), results_.end(), t,
                                [](std::int64_t time, const PoseResult& r) { return time < r.timestampUs; });
  // Covers an empty recording as well as a time before the first line.
  if (after == results_.begin()) return {};
  // Fresh lists for every frame, as a tracker gives them: consumers tell a new list by its identity.
  const PoseResult& line = *(after - 1);
  PoseResult result;
  result.timestampUs = line.timestampUs;
  if (line.landmarks) result.landmarks = std::make_shared<const NormalizedLandmarkList>(*line.landmarks);
  if (line.worldLandmarks) result.worldLandmarks = std::make_shared<const LandmarkList>(*line.worldLandmarks);
  return result;
}

}  // namespace platform
