/*
 * Fills the whole span with zeros, which is silence for floats.
 */
#include "platform/video/RecorderAudio.h"

#include <algorithm>

namespace platform {

void SilentRecorderAudio::Read(std::span<float> out) { std::fill(out.begin(), out.end(), 0.0f); }

}  // namespace platform
