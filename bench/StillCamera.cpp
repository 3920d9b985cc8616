/*
 * Draws one picture at construction and hands its pixels to the image listeners once per Play; a
 * separate function reads the process's CPU clock.
 */
#include "bench/StillCamera.h"

#include <time.h>

#include <vector>

#include "platform/MainThread.h"
#include "platform/camera/TestPatternCamera.h"

namespace bench {

StillCamera::StillCamera() {
  std::vector<std::uint8_t> pixels;
  platform::TestPatternCamera::DrawPattern(pixels, kWidth, kHeight, 1.0);
  texture_ = engine::Texture::Create(kWidth, kHeight, std::move(pixels), engine::TextureFormat::RGBA32, "still");
}

void StillCamera::Play() {
  running_ = true;
  // The task keeps a bare this, so the camera must outlive it.
  platform::RunLater(0, [this] {
    onImage_.Raise(platform::CameraImage{kWidth, kHeight, texture_->Pixels(), false, 0});
  });
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // 2 s and 500,000,000 ns give 2.5.
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench
