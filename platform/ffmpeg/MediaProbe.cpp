/*
 * Opens a media file with libavformat, reads its stream information and copies duration, stream
 * counts and first video stream's shape into a MediaInfo. A failed step throws, and the closer
 * releases the input.
 */
#include "platform/ffmpeg/MediaProbe.h"

#include <system_error>

#include "engine/core/Exceptions.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/rational.h>
}

namespace platform {

namespace {

// Closes the input on every way out.
struct InputCloser {
  AVFormatContext* context = nullptr;
  ~InputCloser() {
    if (context) avformat_close_input(&context);
  }
};

}  // namespace

MediaInfo MediaProbe::Probe(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path))
    throw std::filesystem::filesystem_error("No media file", path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  InputCloser input;
  // Only plain files: the probe never follows a protocol named inside a path.
  std::string url = "file:" + path.string();
  if (avformat_open_input(&input.context, url.c_str(), nullptr, nullptr) < 0)
    throw engine::FormatException("Not a media file: " + path.string());
  if (avformat_find_stream_info(input.context, nullptr) < 0)
    throw engine::FormatException("No stream information in " + path.string());
  MediaInfo info;
  // The duration counts in units of AV_TIME_BASE, a millionth of a second: 2500000 gives 2.5. An
  // unknown duration is negative and leaves 0.
  if (input.context->duration > 0) info.durationSeconds = static_cast<double>(input.context->duration) / AV_TIME_BASE;
  for (unsigned i = 0; i < input.context->nb_streams; ++i) {
    AVStream* stream = input.context->streams[i];
    const AVCodecParameters* par = stream->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_AUDIO) ++info.audioStreams;
    if (par->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    // Later video streams are counted, but the size and aspect ratio stay those of the first.
    if (++info.videoStreams > 1) continue;
    info.width = par->width;
    info.height = par->height;
    AVRational sar = av_guess_sample_aspect_ratio(input.context, stream, nullptr);
    // An unknown pixel shape comes back as 0/1 and is taken as square.
    if (sar.num <= 0 || sar.den <= 0) sar = AVRational{1, 1};
    // A 720x576 picture with 16:15 pixels gives 11520:8640, reduced to 4:3. The products are
    // widened to 64 bits before multiplying so they cannot overflow an int.
    av_reduce(&info.darNum, &info.darDen, static_cast<int64_t>(par->width) * sar.num,
              static_cast<int64_t>(par->height) * sar.den, 1 << 30);
  }
  return info;
}

}  // namespace platform
