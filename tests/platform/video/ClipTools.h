#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace videotest {

// A clip made by the ffmpeg program from its test sources: the moving "testsrc" picture at
// `fps` and, when `sound`, a 440 Hz sine, coded as H.264 (a key frame every `gop` pictures) and AAC
// in MP4. Fails the test (and returns false) when ffmpeg fails.
bool MakeClip(const std::filesystem::path& path, double seconds, int width, int height, int fps, bool sound,
              int gop = 12);

// What a file holds as decoded through libavformat and libavcodec directly, with nothing of the
// app's own code between.
struct DecodedClip {
  int width = 0;
  int height = 0;
  std::vector<double> frameTimes;  // presentation time of each picture, in seconds
  int audioStreams = 0;
  double soundRms = 0;  // of every decoded sound sample of the first sound stream
};
DecodedClip Decode(const std::filesystem::path& path);

// The picture shown at `seconds` (the last whose time is not after it), as RGBA at the clip's size,
// decoded from the start of the file; empty when there is none.
std::vector<std::uint8_t> FrameAt(const std::filesystem::path& path, double seconds);

// The mean absolute difference per byte of two pictures of the same size (255 when the sizes differ).
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace videotest
