#pragma once

#include <string>

namespace platform {

// Why a video could not be opened, played or a frame taken from it; VideoErrorName gives the name
// that error events and their listeners carry.
enum class VideoError {
  None,
  FileNotFound,    // no file at the path
  UnsupportedUrl,  // an address other than a local file (only the file protocol is opened)
  InvalidMedia,    // the file cannot be read as a video
  NoVideoStream,   // the file holds no picture stream
  DecoderMissing,  // no decoder for the file's picture coding
  DecodeFailed,    // the pictures could not be decoded
  NotOpen,         // nothing is open (a frame asked for before a file was)
  TimedOut,        // a frame extraction took longer than it was given
};

// The enumerator's name, as written above ("FileNotFound").
const char* VideoErrorName(VideoError error);

}  // namespace platform
