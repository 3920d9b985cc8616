/*
 * Reads a sound file with the FFmpeg libraries and turns it into float samples at the rate and
 * channel count asked for. Load makes one Decoding per file and calls Open, then DecodeAll.
 * Packets of the chosen stream go through Send to the decoder, and decoded frames through Convert
 * to the resampler, whose output is appended to the shared samples. The steps return an empty
 * string on success or a reason, and the first reason stops the load and becomes the error of the
 * result.
 */
#include "platform/media/AudioFileDecoder.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace platform {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Owners of the libav objects, so every exit path frees them.
struct FormatContext {
  // Stays null until Open fills it; the libav free functions accept a null object, so leaving
  // early is fine. Copying an owner would free its object twice.
  AVFormatContext* p = nullptr;
  ~FormatContext() { avformat_close_input(&p); }
};
struct CodecContext {
  AVCodecContext* p = nullptr;
  ~CodecContext() { avcodec_free_context(&p); }
};
struct Resampler {
  SwrContext* p = nullptr;
  ~Resampler() { swr_free(&p); }
};
struct Frame {
  // Null when memory runs out, which DecodeAll tests before use.
  AVFrame* p = av_frame_alloc();
  ~Frame() { av_frame_free(&p); }
};
struct Packet {
  AVPacket* p = av_packet_alloc();
  ~Packet() { av_packet_free(&p); }
};

// Good for one file: DecodeAll needs a successful Open, and the samples are complete only once
// DecodeAll has returned an empty string.
class Decoding {
 public:
  Decoding(int rate, int channels) : rate_(rate), channels_(channels) {
    samples_ = std::make_shared<engine::AudioSamples>();
    samples_->sampleRate = rate;
    samples_->channels = channels;
  }

  std::string Open(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "no such file";
    // Only the file protocol: a path that looks like a URL or a playlist stays a path.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    std::string url = "file:" + path.string();
    int rc = avformat_open_input(&format_.p, url.c_str(), nullptr, &options);
    // The open call leaves the options it did not use in the dictionary, so it is freed before the
    // result is looked at.
    av_dict_free(&options);
    if (rc < 0) return "not a readable sound file (" + AvError(rc) + ")";
    if ((rc = avformat_find_stream_info(format_.p, nullptr)) < 0) return "no stream information (" + AvError(rc) + ")";
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_.p, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return "the file holds no sound";
    codec_.p = avcodec_alloc_context3(codec);
    if (!codec_.p) return "out of memory";
    AVStream* st = format_.p->streams[stream_];
    if ((rc = avcodec_parameters_to_context(codec_.p, st->codecpar)) < 0) return "bad codec parameters";
    if ((rc = avcodec_open2(codec_.p, codec, nullptr)) < 0) return "cannot open the decoder (" + AvError(rc) + ")";
    if (codec_.p->sample_rate <= 0 || codec_.p->ch_layout.nb_channels <= 0) return "no sample rate or channels";
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels_);
    // The output format is interleaved float, so the channels alternate in one buffer and Convert
    // needs a single output pointer. The resampler keeps its own copy of the layout, which can be
    // released right after.
    rc = swr_alloc_set_opts2(&resampler_.p, &outLayout, AV_SAMPLE_FMT_FLT, rate_, &codec_.p->ch_layout,
                             codec_.p->sample_fmt, codec_.p->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    if (rc < 0 || swr_init(resampler_.p) < 0) return "cannot convert the samples";
    return {};
  }

  std::string DecodeAll() {
    Packet packet;
    Frame frame;
    if (!packet.p || !frame.p) return "out of memory";
    int rc = 0;
    while ((rc = av_read_frame(format_.p, packet.p)) >= 0) {
      // Packets of other streams, such as a cover picture, are skipped but still released below.
      if (packet.p->stream_index == stream_) {
        if (std::string e = Send(packet.p, frame.p); !e.empty()) return e;
      }
      av_packet_unref(packet.p);
    }
    // Reading reports the end of the file as a negative code too; other codes are real errors.
    if (rc != AVERROR_EOF) return "read error (" + AvError(rc) + ")";
    // The null packet makes the decoder give out the frames it still holds. They must pass through
    // the resampler before its own remainder is flushed, or the end of the sound would be lost or
    // out of order.
    if (std::string e = Send(nullptr, frame.p); !e.empty()) return e;
    return Convert(nullptr, 0);
  }

  std::shared_ptr<engine::AudioSamples> Samples() { return samples_; }

 private:
  std::string Send(AVPacket* packet, AVFrame* frame) {
    int rc = avcodec_send_packet(codec_.p, packet);
    if (rc < 0 && rc != AVERROR_EOF) return "malformed sound data (" + AvError(rc) + ")";
    // One packet may give several frames or none. Taking all of them here leaves the decoder ready
    // for the next packet.
    while ((rc = avcodec_receive_frame(codec_.p, frame)) >= 0) {
      std::string e = Convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      av_frame_unref(frame);
      if (!e.empty()) return e;
    }
    // EAGAIN means the decoder wants more input, and end of file that it is drained; both end the
    // loop normally.
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) return "malformed sound data (" + AvError(rc) + ")";
    return {};
  }

  // Resamples `count` input frames (null flushes what the resampler holds) onto the samples.
  std::string Convert(const uint8_t** input, int count) {
    // An upper bound that counts the samples still held inside, not the exact number to come.
    int room = swr_get_out_samples(resampler_.p, count);
    if (room < 0) return "cannot convert the samples";
    if (room == 0) return {};
    size_t before = samples_->data.size();
    size_t maxFrames = static_cast<size_t>(AudioFileDecoder::kMaxSeconds * rate_);
    // Tested before the buffer grows, so an overlong file stops during decoding. The extra second
    // allows for the bound being higher than what is really made.
    if (samples_->FrameCount() + static_cast<size_t>(room) > maxFrames + static_cast<size_t>(rate_))
      return fmt::format("longer than {} minutes", AudioFileDecoder::kMaxSeconds / 60);
    // Grows to the bound, then cuts to what was made: with 4000 stereo values, room for 1100
    // frames and 1024 made, the size goes to 6200 and back to 6048. The output pointer is taken
    // after the growth, which may move the data.
    samples_->data.resize(before + static_cast<size_t>(room) * static_cast<size_t>(channels_));
    auto* out = reinterpret_cast<uint8_t*>(samples_->data.data() + before);
    int made = swr_convert(resampler_.p, &out, room, input, count);
    if (made < 0) return "cannot convert the samples";
    samples_->data.resize(before + static_cast<size_t>(made) * static_cast<size_t>(channels_));
    return {};
  }

  const int rate_;
  const int channels_;
  FormatContext format_;
  CodecContext codec_;
  Resampler resampler_;
  int stream_ = -1;
  std::shared_ptr<engine::AudioSamples> samples_;
};

}  // namespace

AudioFileDecoder::Result AudioFileDecoder::Load(const std::filesystem::path& path, int sampleRate, int channels) {
  Result result;
  if (sampleRate < 8000 || sampleRate > 192000 || channels < 1 || channels > 2) {
    result.error = "unsupported output format";
    return result;
  }
  Decoding decoding(sampleRate, channels);
  std::string error = decoding.Open(path);
  if (error.empty()) error = decoding.DecodeAll();
  // A file can open and decode without an error and still give no frames; that counts as a
  // failure.
  if (error.empty() && decoding.Samples()->FrameCount() == 0) error = "the file holds no sound";
  if (!error.empty()) {
    result.error = fmt::format("Cannot load the sound {}: {}.", path.string(), error);
    return result;
  }
  // The clip is named after the file without folder and extension, "door" for sounds/door.wav. It
  // is set only on success, when the error stays as Result made it.
  result.clip = std::make_shared<engine::AudioClip>(path.stem().string(), decoding.Samples());
  return result;
}

}  // namespace platform
