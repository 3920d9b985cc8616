/*
 * Maps each error code to its enumerator's name. The switch has no default, so compilers that warn
 * about unhandled enumerators can point out a code added without a name.
 */
#include "platform/video/VideoError.h"

namespace platform {

const char* VideoErrorName(VideoError error) {
  switch (error) {
    case VideoError::None: return "None";
    case VideoError::FileNotFound: return "FileNotFound";
    case VideoError::UnsupportedUrl: return "UnsupportedUrl";
    case VideoError::InvalidMedia: return "InvalidMedia";
    case VideoError::NoVideoStream: return "NoVideoStream";
    case VideoError::DecoderMissing: return "DecoderMissing";
    case VideoError::DecodeFailed: return "DecodeFailed";
    case VideoError::NotOpen: return "NotOpen";
    case VideoError::TimedOut: return "TimedOut";
  }
  // Reached only by a value that matches no enumerator, such as a cast integer.
  return "Unknown";
}

}  // namespace platform
