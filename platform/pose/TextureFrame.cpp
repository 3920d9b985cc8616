/*
 * Gives one camera picture a buffer sized once at construction, which ReadTextureOnCPU overwrites
 * in place and Release passes on to the pool's hook.
 */
#include "platform/pose/TextureFrame.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"

namespace platform {

TextureFrame::TextureFrame(int width, int height, engine::TextureFormat format)
    : width_(width), height_(height), format_(format) {
  if (width < 1 || height < 1 || width > engine::Texture::MaxSide || height > engine::Texture::MaxSide)
    throw engine::ArgumentException("A texture frame needs sides of 1 to " + std::to_string(engine::Texture::MaxSide) +
                                    " pixels.");
  // The sides are widened to size_t before multiplying, so the product is not formed in int; a 640
  // by 480 frame takes 1,228,800 bytes.
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

void TextureFrame::ReadTextureOnCPU(const engine::Texture& texture) {
  if (texture.IsDestroyed() || texture.Width() != width_ || texture.Height() != height_)
    throw engine::ArgumentException("The texture does not fit the frame (" + std::to_string(texture.Width()) + "x" +
                                    std::to_string(texture.Height()) + " for " + std::to_string(width_) + "x" +
                                    std::to_string(height_) + ").");
  auto source = texture.Pixels();
  // std::copy does not check the room in pixels_, so the size test has to come first.
  std::copy(source.begin(), source.end(), pixels_.begin());
}

void TextureFrame::Release() {
  if (onRelease_) onRelease_(*this);
}

}  // namespace platform
