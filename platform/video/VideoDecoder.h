#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/video/VideoError.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// A failure of the decoder, with its code.
struct VideoDecodeError {
  VideoError code = VideoError::None;
  std::string message;
};

// One decoded picture: RGBA8 rows from the top down, and when it is shown.
struct DecodedFrame {
  double time = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Reads the pictures (and, on request, the whole sound track) of one local media file through
// libavformat, libavcodec, libswscale and libswresample, with the file protocol only. Not
// thread-safe: one thread uses it at a time (the player's worker).
class VideoDecoder {
 public:
  VideoDecoder() = default;
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;
  ~VideoDecoder();

  // Opens `path` (a local file path, already checked for its protocol); the error when it cannot.
  std::optional<VideoDecodeError> Open(const std::filesystem::path& path);
  bool IsOpen() const { return format_ != nullptr; }
  // Closes the file (nothing when none is open).
  void Close() { Reset(); }
  double Duration() const { return duration_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Seconds of one picture (from the stream's rate; 1/30 when it gives none).
  double FrameSeconds() const { return frameSeconds_; }

  // The next picture, scaled to `width` x `height` (0 for the video's own size); none at the end of
  // the file, and DecodeFailed in `error` when decoding failed.
  std::optional<DecodedFrame> Next(int width, int height, std::optional<VideoDecodeError>& error);
  // Goes to the key picture at or before `seconds`; the next pictures follow from there.
  bool SeekBefore(double seconds);
  // The whole first sound track as 48 kHz stereo, or null when there is none, it cannot be decoded
  // or it is longer than `maxSeconds`.
  std::shared_ptr<engine::AudioSamples> DecodeSound(const std::filesystem::path& path, double maxSeconds);

 private:
  void Reset();
  bool Convert(const AVFrame* frame, int width, int height, DecodedFrame& out);

  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwsContext* sws_ = nullptr;
  int stream_ = -1;
  double timeBase_ = 0;
  double startTime_ = 0;
  double duration_ = 0;
  double frameSeconds_ = 1.0 / 30;
  int width_ = 0;
  int height_ = 0;
  bool draining_ = false;
};

}  // namespace platform
