#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/PixelMath.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Screen.h"

namespace render_test {

// A UI fixture whose renderer draws every frame, with helpers to make test pictures.
class RenderFixture : public ui_test::UiFixture {
 protected:
  RenderFixture(int width, int height) : UiFixture(width, height) {
    renderer_ = &engine::CanvasRenderer::Get();
    renderer_->RequestFrames(true);
  }

  // A square texture with a border of one colour and a diagonal two-colour pattern inside, so that
  // a stretched, flipped or wrongly sliced copy shows.
  static std::shared_ptr<engine::Texture> FramedTexture(int size, int border, engine::Color edge, engine::Color a,
                                                        engine::Color b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        bool onEdge = x < border || y < border || x >= size - border || y >= size - border;
        engine::Color c = onEdge ? edge : (((x + y) / 2) % 2 ? a : b);
        auto* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
        p[0] = engine::PixelMath::ToByte(c.r);
        p[1] = engine::PixelMath::ToByte(c.g);
        p[2] = engine::PixelMath::ToByte(c.b);
        p[3] = engine::PixelMath::ToByte(c.a);
      }
    return engine::Texture::Create(size, size, std::move(px));
  }

  // A fresh drawing of every canvas, as the screen should show it now.
  engine::Framebuffer FreshFrame() const {
    engine::Framebuffer fb(engine::Screen::Width(), engine::Screen::Height());
    fb.Clear(renderer_->ClearColor());
    engine::Rasterizer rasterizer(fb);
    engine::CanvasDrawer::DrawCanvases(rasterizer);
    return fb;
  }

  static bool SamePixels(const engine::Framebuffer& a, const engine::Framebuffer& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
  }

  engine::CanvasRenderer* renderer_;
};

}  // namespace render_test
