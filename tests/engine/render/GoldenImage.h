#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Texture.h"

namespace render_test {

// Compares a picture with its stored copy at `path` within a small per-channel tolerance (rounding
// may differ between optimisation levels); on a mismatch the picture is written beside the build
// for a look. Running the test with QUOR_UPDATE_GOLDEN=1 rewrites the stored copy from the current
// renderer (then look at it before committing).
inline void ExpectMatchesGolden(const engine::Texture& picture, const std::filesystem::path& path) {
  const char* update = std::getenv("QUOR_UPDATE_GOLDEN");
  std::string name = path.filename().string();
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    engine::ImageCodec::SavePng(picture, path);
    GTEST_SKIP() << "rewrote " << path;
  }
  auto golden = engine::ImageCodec::Load(path);
  ASSERT_EQ(golden->Width(), picture.Width());
  ASSERT_EQ(golden->Height(), picture.Height());
  auto a = picture.Pixels(), b = golden->Pixels();
  int worst = 0, off = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int d = std::abs(int(a[i]) - int(b[i]));
    worst = std::max(worst, d);
    if (d > 3) ++off;
  }
  if (off) engine::ImageCodec::SavePng(picture, std::filesystem::current_path() / ("actual-" + name));
  EXPECT_EQ(off, 0) << "channels off by more than 3 (worst " << worst << "); the picture was written to actual-"
                    << name;
}

}  // namespace render_test
