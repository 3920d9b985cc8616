/*
 * Runs the ffmpeg program to make test clips and reads media back through the FFmpeg libraries,
 * giving the tests a second opinion on what a file holds. Reading starts with Open, which fills an
 * Input; DecodeAll then passes decoded frames to a callback. Decode sums those frames up as sizes,
 * times and loudness, while FrameAt keeps one picture as RGBA. MeanDifference turns two such
 * pictures into a number that a test can put a limit on.
 */
#include "ClipTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/process/ChildProcess.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace videotest {

namespace {

// Owns the demuxer and up to two decoders. A negative index or a null decoder means that stream
// cannot be decoded, so users check before use. The destructor also copes with a half-finished
// Open, since freeing a null codec context does nothing.
struct Input {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoIndex = -1;
  int audioIndex = -1;
  ~Input() {
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) avformat_close_input(&format);
  }
};

// Gives null when there is no decoder for the codec or it does not open; otherwise the caller owns
// the context.
AVCodecContext* OpenDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, stream->codecpar);
  // avcodec_free_context also sets the pointer to null, so the return below reports the failure.
  if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
  return context;
}

bool Open(const std::filesystem::path& path, Input& in) {
  // With the "file:" prefix a colon in the path is not taken for the end of a protocol name.
  const std::string url = "file:" + path.string();
  if (avformat_open_input(&in.format, url.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(in.format, nullptr) < 0) return false;
  // Gives a negative error code when the file has no such stream. Open still succeeds then, so
  // FrameAt checks `video` itself.
  in.videoIndex = av_find_best_stream(in.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  in.audioIndex = av_find_best_stream(in.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (in.videoIndex >= 0) in.video = OpenDecoder(in.format->streams[in.videoIndex]);
  if (in.audioIndex >= 0) in.audio = OpenDecoder(in.format->streams[in.audioIndex]);
  return true;
}

// Runs every packet through its decoder and hands each decoded frame to `take` (stream index,
// frame); stops when `take` returns false.
template <class F>
void DecodeAll(Input& in, F take) {
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool more = true;
  // One packet can yield no frame or several, so this receives until the decoder has none ready.
  // `more` is shared with the loops below: once `take` returns false, reading and flushing stop
  // too.
  auto drain = [&](AVCodecContext* context, int index) {
    while (more && avcodec_receive_frame(context, frame) == 0) {
      more = take(index, frame);
      av_frame_unref(frame);
    }
  };
  while (more && av_read_frame(in.format, packet) >= 0) {
    AVCodecContext* context = packet->stream_index == in.videoIndex   ? in.video
                              : packet->stream_index == in.audioIndex ? in.audio
                                                                      : nullptr;
    if (context && avcodec_send_packet(context, packet) >= 0) drain(context, packet->stream_index);
    av_packet_unref(packet);
  }
  // A null packet tells the decoder that the input is over, and it gives out the frames it still
  // holds. Without this the last pictures could be missing.
  for (auto [context, index] : {std::pair{in.video, in.videoIndex}, std::pair{in.audio, in.audioIndex}})
    if (context && more) {
      avcodec_send_packet(context, nullptr);
      drain(context, index);
    }
  av_frame_free(&frame);
  av_packet_free(&packet);
}

std::vector<std::uint8_t> ToRgba(const AVFrame* frame) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(frame->width) * static_cast<std::size_t>(frame->height) * 4);
  SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                                   frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  std::uint8_t* planes[1] = {out.data()};
  // Rows are packed without padding: a picture 160 wide has strides of 640 bytes.
  int strides[1] = {frame->width * 4};
  sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
  sws_freeContext(sws);
  return out;
}

}  // namespace

bool MakeClip(const std::filesystem::path& path, double seconds, int width, int height, int fps, bool sound, int gop) {
  const std::string duration = std::to_string(seconds);
  std::vector<std::string> argv{"ffmpeg",
                                "-nostdin",
                                "-y",
                                "-hide_banner",
                                "-loglevel",
                                "error",
                                "-f",
                                "lavfi",
                                "-i",
                                "testsrc=size=" + std::to_string(width) + "x" + std::to_string(height) +
                                    ":rate=" + std::to_string(fps) + ":duration=" + duration};
  // The sine input has to precede the codec options, because ffmpeg applies options to the next
  // file named and those belong to the output.
  if (sound)
    argv.insert(argv.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration});
  // Without B-frames ("-bf 0") pictures are stored in the order they are shown.
  argv.insert(argv.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", std::to_string(gop),
                           "-bf", "0"});
  if (sound) argv.insert(argv.end(), {"-c:a", "aac", "-shortest"});
  argv.push_back(path.string());
  auto child = platform::ChildProcess::Start(argv);
  if (!child->Wait(60.0) || child->ExitCode() != 0) {
    std::string lines;
    while (auto line = child->NextLine()) lines += *line + "\n";
    ADD_FAILURE() << "ffmpeg could not make " << path << ":\n" << lines;
    return false;
  }
  return true;
}

DecodedClip Decode(const std::filesystem::path& path) {
  DecodedClip out;
  Input in;
  if (!Open(path, in)) {
    ADD_FAILURE() << "cannot open " << path;
    return out;
  }
  // Counts the sound streams from their headers, including those that DecodeAll does not decode.
  for (unsigned i = 0; i < in.format->nb_streams; ++i)
    if (in.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++out.audioStreams;
  double sum = 0;
  std::size_t count = 0;
  DecodeAll(in, [&](int index, const AVFrame* frame) {
    if (index == in.videoIndex) {
      out.width = frame->width;
      out.height = frame->height;
      const AVRational base = in.format->streams[index]->time_base;
      // Timestamps count in units of the stream's time base: 512 at a base of 1/15360 is 0.0333 s.
      out.frameTimes.push_back(static_cast<double>(frame->best_effort_timestamp) * av_q2d(base));
    } else if (frame->format == AV_SAMPLE_FMT_FLTP) {
      for (int c = 0; c < frame->ch_layout.nb_channels; ++c) {
        const auto* samples = reinterpret_cast<const float*>(frame->extended_data[c]);  // NOLINT
        for (int s = 0; s < frame->nb_samples; ++s) sum += static_cast<double>(samples[s]) * samples[s];
        count += static_cast<std::size_t>(frame->nb_samples);
      }
    }
    return true;
  });
  out.soundRms = count ? std::sqrt(sum / static_cast<double>(count)) : 0;
  return out;
}

std::vector<std::uint8_t> FrameAt(const std::filesystem::path& path, double seconds) {
  Input in;
  if (!Open(path, in) || !in.video) return {};
  std::vector<std::uint8_t> shown;
  const AVRational base = in.format->streams[in.videoIndex]->time_base;
  DecodeAll(in, [&](int index, const AVFrame* frame) {
    if (index != in.videoIndex) return true;
    const double t = static_cast<double>(frame->best_effort_timestamp) * av_q2d(base);
    // Stops at the first picture past the wanted time, leaving the one before it in `shown`. At 30
    // pictures per second and 1.63 s, the picture at 1.6333 ends the search and the one at 1.6 is
    // returned. The small margin absorbs rounding in the times.
    if (t > seconds + 1e-6 && !shown.empty()) return false;
    shown = ToRgba(frame);
    return true;
  });
  return shown;
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // Empty pictures count as wholly different, so two failed decodes cannot pass for a match.
  if (a.size() != b.size() || a.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

}  // namespace videotest
