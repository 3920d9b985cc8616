/*
 * Demuxes and decodes a local media file with FFmpeg. Open sets up the demuxer, the picture
 * decoder and the stream's timing; Next then pulls pictures out of the decoder, feeding it packets
 * when it asks for more, and scales each to RGBA. SeekBefore moves the read position and clears
 * the decoder, so Next goes on from there. DecodeSound works on a file context of its own and
 * leaves the state of the pictures untouched.
 */
#include "platform/video/VideoDecoder.h"

#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

constexpr int kSoundRate = 48000;

// Opens a local file with the file protocol alone, whatever the path holds.
int OpenLocal(AVFormatContext** format, const std::filesystem::path& path) {
  AVDictionary* options = nullptr;
  // The whitelist also binds what the demuxer opens by itself, such as the entries of a playlist.
  // The "file:" prefix below keeps a path like "a:b.mp4" from being read as protocol "a".
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const std::string url = "file:" + path.string();
  const int rc = avformat_open_input(format, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  return rc;
}

AVCodecContext* OpenCodec(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  // avcodec_free_context also sets the pointer to null, so a codec that fails to open is returned
  // as null.
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0)
    avcodec_free_context(&context);
  return context;
}

}  // namespace

VideoDecoder::~VideoDecoder() { Reset(); }

// Works on a half-opened decoder and may run twice, since the free functions accept null and the
// pointers are null afterwards. Open calls it first and again when a step after opening the file
// fails.
void VideoDecoder::Reset() {
  sws_freeContext(sws_);
  sws_ = nullptr;
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&video_);
  if (format_) avformat_close_input(&format_);
  stream_ = -1;
  duration_ = 0;
  width_ = height_ = 0;
  draining_ = false;
}

std::optional<VideoDecodeError> VideoDecoder::Open(const std::filesystem::path& path) {
  Reset();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return VideoDecodeError{VideoError::FileNotFound, "No video file at " + path.string()};
  if (OpenLocal(&format_, path) < 0) {
    format_ = nullptr;
    return VideoDecodeError{VideoError::InvalidMedia, "Not a video file: " + path.string()};
  }
  if (avformat_find_stream_info(format_, nullptr) < 0) {
    Reset();
    return VideoDecodeError{VideoError::InvalidMedia, "No stream information in " + path.string()};
  }
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream_ < 0) {
    Reset();
    return VideoDecodeError{VideoError::NoVideoStream, "No picture stream in " + path.string()};
  }
  const AVStream* stream = format_->streams[stream_];
  video_ = OpenCodec(stream);
  if (!video_) {
    const std::string name = avcodec_get_name(stream->codecpar->codec_id);
    Reset();
    return VideoDecodeError{VideoError::DecoderMissing, "No decoder for " + name + " in " + path.string()};
  }
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  timeBase_ = av_q2d(stream->time_base);
  // Picture times count from the stream's start: with a time base of 1/512 and a start of 256,
  // startTime_ is 0.5, and Next gives a picture stamped 1024 the time 2 - 0.5 = 1.5 s.
  startTime_ = stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) * timeBase_ : 0.0;
  // The container's duration is in microseconds (AV_TIME_BASE), the stream's in its own time base;
  // with neither, duration_ stays 0.
  if (format_->duration > 0)
    duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
  else if (stream->duration > 0)
    duration_ = static_cast<double>(stream->duration) * timeBase_;
  const AVRational rate = av_guess_frame_rate(format_, format_->streams[stream_], nullptr);
  if (rate.num > 0 && rate.den > 0) frameSeconds_ = av_q2d(av_inv_q(rate));
  width_ = video_->width;
  height_ = video_->height;
  if (width_ <= 0 || height_ <= 0) {
    Reset();
    return VideoDecodeError{VideoError::InvalidMedia, "The pictures of " + path.string() + " have no size"};
  }
  return std::nullopt;
}

bool VideoDecoder::Convert(const AVFrame* frame, int width, int height, DecodedFrame& out) {
  sws_ = sws_getCachedContext(sws_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width,
                              height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!sws_) return false;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* planes[1] = {out.pixels.data()};
  const int strides[1] = {width * 4};
  return sws_scale(sws_, frame->data, frame->linesize, 0, frame->height, planes, strides) == height;
}

std::optional<DecodedFrame> VideoDecoder::Next(int width, int height, std::optional<VideoDecodeError>& error) {
  if (!format_) return std::nullopt;
  if (width <= 0 || height <= 0) {
    width = width_;
    height = height_;
  }
  // Each round asks for a picture first and reads a packet only on EAGAIN, since one packet may
  // yield no picture or several.
  for (;;) {
    const int got = avcodec_receive_frame(video_, frame_);
    if (got == 0) {
      DecodedFrame out;
      const std::int64_t pts = frame_->best_effort_timestamp;
      out.time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * timeBase_ - startTime_ : 0.0;
      const bool ok = Convert(frame_, width, height, out);
      av_frame_unref(frame_);
      if (!ok) {
        error = VideoDecodeError{VideoError::DecodeFailed, "A picture could not be converted"};
        return std::nullopt;
      }
      return out;
    }
    // The drained decoder is empty. `error` stays untouched, which tells the end of the file from
    // a failure.
    if (got == AVERROR_EOF) return std::nullopt;
    if (got != AVERROR(EAGAIN)) {
      error = VideoDecodeError{VideoError::DecodeFailed, "A picture could not be decoded"};
      return std::nullopt;
    }
    if (draining_) return std::nullopt;
    const int read = av_read_frame(format_, packet_);
    if (read < 0) {
      // The end of the file: the decoder gives what it still holds.
      draining_ = true;
      // A null packet starts draining: pictures the decoder held back for reordering come out in
      // the next rounds.
      avcodec_send_packet(video_, nullptr);
      continue;
    }
    if (packet_->stream_index == stream_ && avcodec_send_packet(video_, packet_) < 0) {
      av_packet_unref(packet_);
      error = VideoDecodeError{VideoError::DecodeFailed, "A picture could not be decoded"};
      return std::nullopt;
    }
    av_packet_unref(packet_);
  }
}

bool VideoDecoder::SeekBefore(double seconds) {
  if (!format_) return false;
  // The reverse of the timing in Next: with a time base of 1/512 and a start of 0.5, 1.5 s becomes
  // 2 * 512 = 1024.
  const auto target = static_cast<std::int64_t>((seconds + startTime_) / timeBase_);
  const bool ok = av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD) >= 0;
  // Without the flush, pictures from the old position would still come out. It also ends draining,
  // so Next can read again after the end of the file was reached.
  avcodec_flush_buffers(video_);
  draining_ = false;
  return ok;
}

std::shared_ptr<engine::AudioSamples> VideoDecoder::DecodeSound(const std::filesystem::path& path, double maxSeconds) {
  AVFormatContext* format = nullptr;
  if (OpenLocal(&format, path) < 0) return nullptr;
  std::shared_ptr<engine::AudioSamples> out;
  AVCodecContext* codec = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const int index = avformat_find_stream_info(format, nullptr) >= 0
                        ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                        : -1;
  if (index >= 0) codec = OpenCodec(format->streams[index]);
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (codec &&
      swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, kSoundRate, &codec->ch_layout, codec->sample_fmt,
                          codec->sample_rate, 0, nullptr) == 0 &&
      swr_init(swr) == 0) {
    out = std::make_shared<engine::AudioSamples>();
    out->sampleRate = kSoundRate;
    out->channels = 2;
    // Counts the samples of both channels: 10 s gives 10 * 48000 * 2 = 960000.
    const auto limit = static_cast<std::size_t>(maxSeconds * kSoundRate) * 2;
    bool failed = false;
    auto drain = [&] {
      while (!failed && avcodec_receive_frame(codec, frame) == 0) {
        // An upper bound in stereo frames, including what the resampler still holds; the data
        // grows to it and is then cut back to the frames really made.
        const int room = swr_get_out_samples(swr, frame->nb_samples);
        const std::size_t at = out->data.size();
        out->data.resize(at + static_cast<std::size_t>(room) * 2);
        auto* target = reinterpret_cast<std::uint8_t*>(out->data.data() +
                                                       at);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        const int made = swr_convert(
            swr, &target, room,
            const_cast<const std::uint8_t**>(frame->extended_data),  // NOLINT(cppcoreguidelines-pro-type-const-cast)
            frame->nb_samples);
        out->data.resize(at + static_cast<std::size_t>(made > 0 ? made : 0) * 2);
        av_frame_unref(frame);
        // A track past the limit is not shortened but given up whole: `out` is reset below.
        if (made < 0 || out->data.size() > limit) failed = true;
      }
    };
    while (!failed && av_read_frame(format, packet) >= 0) {
      // A packet the decoder refuses is passed over, so one damaged piece does not lose the rest
      // of the track.
      if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    if (!failed) {
      avcodec_send_packet(codec, nullptr);
      drain();
    }
    if (failed) out.reset();
  }
  swr_free(&swr);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return out;
}

}  // namespace platform
