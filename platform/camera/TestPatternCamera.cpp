/*
 * Stands in for a camera by drawing a moving test picture and delivering it at a fixed rate. Play
 * starts a chain of timers: each one draws the picture for its frame index, stores it in the
 * texture, queues the next index and then raises the image event. A picture's content and time
 * follow from its index and the start time, not from the moment the timer ran. Play and Stop both
 * change the generation, which cuts off timers queued earlier.
 */
#include "platform/camera/TestPatternCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/async/AsyncScheduler.h"
#include "engine/core/Exceptions.h"
#include "engine/core/RuntimeContext.h"

namespace platform {

namespace {

// A 3 x 5 picture of each character the time needs, one row per entry, the leftmost pixel in bit 2.
constexpr std::array<std::uint8_t, 5> Glyph(char c) {
  // In a row, 7 lights all three pixels, 5 the outer two and 2 the middle one; other characters
  // give a blank cell.
  switch (c) {
    case '0': return {7, 5, 5, 5, 7};
    case '1': return {2, 6, 2, 2, 7};
    case '2': return {7, 1, 7, 4, 7};
    case '3': return {7, 1, 7, 1, 7};
    case '4': return {5, 5, 7, 1, 1};
    case '5': return {7, 4, 7, 1, 7};
    case '6': return {7, 4, 7, 5, 7};
    case '7': return {7, 1, 1, 1, 1};
    case '8': return {7, 5, 7, 5, 7};
    case '9': return {7, 5, 7, 1, 7};
    case ':': return {0, 2, 0, 2, 0};
    case '.': return {0, 0, 0, 0, 2};
    default: return {0, 0, 0, 0, 0};
  }
}

// The eight classic colour bars.
constexpr std::array<std::array<std::uint8_t, 3>, 8> kBars = {{{235, 235, 235},
                                                               {235, 235, 16},
                                                               {16, 235, 235},
                                                               {16, 235, 16},
                                                               {235, 16, 235},
                                                               {235, 16, 16},
                                                               {16, 16, 235},
                                                               {16, 16, 16}}};

void Fill(std::vector<std::uint8_t>& px, int width, int height, int x0, int y0, int w, int h,
          std::array<std::uint8_t, 3> rgb) {
  // Clips the rectangle to the picture, so callers may pass positions that are negative or reach
  // past an edge.
  for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = rgb[0];
      p[1] = rgb[1];
      p[2] = rgb[2];
      p[3] = 255;
    }
}

std::string TimeText(double seconds) {
  const auto ms = static_cast<std::int64_t>(std::floor(seconds * 1000 + 0.5));
  // Minutes wrap at 100 to keep two digits: 83.25 s gives 83250 ms and the text 01:23.250.
  const std::int64_t minutes = (ms / 60000) % 100, secs = (ms / 1000) % 60, millis = ms % 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld.%03lld", static_cast<long long>(minutes),
                static_cast<long long>(secs), static_cast<long long>(millis));
  return text;
}

}  // namespace

std::shared_ptr<TestPatternCamera> TestPatternCamera::Create(Settings settings) {
  // The upper bound also keeps Fill's byte offset, computed as int, in range: 4096 * 4096 * 4 is
  // 67108864.
  if (settings.width < 16 || settings.height < 16 || settings.width > 4096 || settings.height > 4096)
    throw engine::ArgumentException("The test-pattern camera needs sides of 16 to 4096 pixels.");
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(settings.frameRate >= 1 && settings.frameRate <= 240))
    throw engine::ArgumentException("The test-pattern camera needs a frame rate of 1 to 240.");
  // ScheduleFrom calls weak_from_this, which needs the camera to be owned by a shared_ptr.
  return std::shared_ptr<TestPatternCamera>(new TestPatternCamera(settings));
}

void TestPatternCamera::DrawPattern(std::vector<std::uint8_t>& px, int width, int height, double seconds) {
  px.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  // Colour bars over the upper two thirds, a grey ramp below them.
  const int barsHeight = height * 2 / 3;
  for (int i = 0; i < 8; ++i) {
    // Each bar ends where the next begins, so widths not divisible by 8 leave no gap: at width 100
    // the first two cover 0-11 and 12-24.
    const int x0 = width * i / 8, x1 = width * (i + 1) / 8;
    Fill(px, width, height, x0, 0, x1 - x0, barsHeight, kBars[static_cast<std::size_t>(i)]);
  }
  for (int x = 0; x < width; ++x) {
    const auto v = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
    Fill(px, width, height, x, barsHeight, 1, height - barsHeight, {v, v, v});
  }
  // A square sweeping across once every four seconds, so that a frozen picture shows.
  const int side = std::max(4, height / 8);
  const double phase = std::fmod(seconds, 4.0) / 4.0;
  // Travel stops at width - side, so the square stays inside: at 640 x 480 the side is 60, and one
  // second in x is 145.
  const int sweepX = static_cast<int>(phase * (width - side));
  Fill(px, width, height, sweepX, barsHeight - side / 2, side, side, {255, 128, 0});
  // The time in a dark box near the bottom.
  const std::string text = TimeText(seconds);
  const int scale = std::max(1, height / 60);
  // Each character takes 4 cells, 3 for the glyph and 1 for spacing, plus a margin of one cell on
  // both sides; nine characters at scale 8 need 304 pixels.
  const int boxW = static_cast<int>(text.size()) * 4 * scale + 2 * scale, boxH = 7 * scale;
  const int boxX = (width - boxW) / 2, boxY = height - boxH - scale;
  Fill(px, width, height, boxX, boxY, boxW, boxH, {0, 0, 0});
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto glyph = Glyph(text[i]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[static_cast<std::size_t>(row)] & (4 >> col))
          Fill(px, width, height, boxX + scale + (static_cast<int>(i) * 4 + col) * scale, boxY + scale + row * scale,
               scale, scale, {255, 255, 255});
  }
}

void TestPatternCamera::Play() {
  if (running_) return;
  running_ = true;
  // A timer left from before a quick Stop and Play would otherwise find running_ true and carry on
  // beside the new chain.
  ++generation_;
  startedAt_ = engine::RuntimeContext::Current().GetClock().Now();
  ScheduleFrom(0);
}

void TestPatternCamera::Stop() {
  running_ = false;
  ++generation_;
}

void TestPatternCamera::ScheduleFrom(std::int64_t index) {
  // Counting from the start rather than from the previous picture keeps timer delays from adding
  // up.
  const double deadline = startedAt_ + static_cast<double>(index) / settings_.frameRate;
  // The timer holds only a weak reference, so a pending picture does not keep the camera alive.
  std::weak_ptr<TestPatternCamera> self = weak_from_this();
  const std::uint64_t generation = generation_;
  engine::AsyncScheduler::Current().AddTimer(deadline, [self, generation, index] {
    auto camera = self.lock();
    if (!camera || !camera->running_ || camera->generation_ != generation) return;
    camera->Deliver(index);
  });
}

void TestPatternCamera::Deliver(std::int64_t index) {
  // Frames that the clock went past while nothing ran are skipped, as a camera drops them.
  const double now = engine::RuntimeContext::Current().GetClock().Now();
  // The small addend keeps a product that rounds to just under a whole number from losing a frame.
  // At 30 pictures a second, index 3 running 0.5 s after the start becomes 15, and 16 is queued
  // next.
  const auto due = static_cast<std::int64_t>(std::floor((now - startedAt_) * settings_.frameRate + 1e-9));
  if (due > index) index = due;
  const double seconds = static_cast<double>(index) / settings_.frameRate;
  DrawPattern(scratch_, settings_.width, settings_.height, seconds);
  if (!texture_ || texture_->IsDestroyed()) {
    texture_ = engine::Texture::Create(settings_.width, settings_.height, std::move(scratch_),
                                       engine::TextureFormat::RGBA32, "Test pattern");
  } else {
    texture_->SetPixels(std::move(scratch_));
  }
  scratch_ = {};
  ++delivered_;
  // Queued before the event so that a handler calling Stop, or Stop then Play, invalidates this
  // timer through the generation; queued afterwards, it would join the new chain as a duplicate.
  ScheduleFrom(index + 1);
  // The time is the frame's nominal one, which can be slightly earlier than the clock's current
  // reading.
  CameraImage image{settings_.width, settings_.height, texture_->Pixels(), false, startedAt_ + seconds};
  onImage_.Raise(image);
}

}  // namespace platform
