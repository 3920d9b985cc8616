#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "platform/pose/TextureFrame.h"

namespace quor {

// A bounded pool of frames of one size and format for the pose graph's input: at most kPoolSize
// frames exist at once; a frame the graph gave back is reused, the one given back longest ago first,
// and a frame of another size or format (made before a resize) is dropped instead. The graph gives
// frames back on its own thread, so the pool takes a lock; everything else is the main thread's.
class TextureFramePool : public std::enable_shared_from_this<TextureFramePool> {
 public:
  static constexpr int kPoolSize = 10;

  static std::shared_ptr<TextureFramePool> Create() {
    return std::shared_ptr<TextureFramePool>(new TextureFramePool());
  }

  // Sets the size and format of the frames handed out from now on.
  void ResizeTexture(int width, int height, engine::TextureFormat format = engine::TextureFormat::RGBA32);
  // A free frame, a new one while fewer than kPoolSize exist, or null when every frame is in use.
  std::shared_ptr<platform::TextureFrame> TryGetTextureFrame();
  // How many frames exist (in use or free).
  int FrameCount() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  TextureFramePool() = default;
  void Return(platform::TextureFrame& frame);

  int width_ = 0;
  int height_ = 0;
  engine::TextureFormat format_ = engine::TextureFormat::RGBA32;
  mutable std::mutex mutex_;
  std::deque<std::shared_ptr<platform::TextureFrame>> available_;
  std::deque<std::shared_ptr<platform::TextureFrame>> inUse_;
};

}  // namespace quor
