/*
 * Moves frames between a free list and an in-use list under one mutex: a request reuses or makes a
 * frame, and the frame's release callback brings it back through Return. A resize drops unfitting
 * free frames at once, those in use only on their return.
 */
#include "app/robot/pose/TextureFramePool.h"

#include <algorithm>

namespace quor {

void TextureFramePool::ResizeTexture(int width, int height, engine::TextureFormat format) {
  std::lock_guard lock(mutex_);
  width_ = width;
  height_ = height;
  format_ = format;
  std::erase_if(available_, [&](const std::shared_ptr<platform::TextureFrame>& f) {
    return f->Width() != width || f->Height() != height || f->Format() != format;
  });
}

std::shared_ptr<platform::TextureFrame> TextureFramePool::TryGetTextureFrame() {
  std::lock_guard lock(mutex_);
  // Needs no size check, since ResizeTexture and Return keep unfitting frames out of this list.
  if (!available_.empty()) {
    auto frame = std::move(available_.front());
    available_.pop_front();
    inUse_.push_back(frame);
    return frame;
  }
  // Frames of an earlier size still count while in use: with 10 out, a resize frees no place until
  // one returns.
  if (static_cast<int>(inUse_.size()) >= kPoolSize || width_ <= 0 || height_ <= 0) return nullptr;
  auto frame = std::make_shared<platform::TextureFrame>(width_, height_, format_);
  std::weak_ptr<TextureFramePool> pool = weak_from_this();
  // The pool is held weakly: a frame the graph gives back after the pool is gone is simply freed.
  frame->OnRelease([pool](platform::TextureFrame& f) {
    if (auto live = pool.lock()) live->Return(f);
  });
  inUse_.push_back(frame);
  return frame;
}

void TextureFramePool::Return(platform::TextureFrame& frame) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(inUse_.begin(), inUse_.end(), [&](const auto& f) { return f.get() == &frame; });
  if (it == inUse_.end()) return;  // given back twice
  // Taken out before the erase, so that the frame outlives its entry for the comparison below.
  auto owned = std::move(*it);
  inUse_.erase(it);
  if (owned->Width() == width_ && owned->Height() == height_ && owned->Format() == format_)
    available_.push_back(std::move(owned));
}

int TextureFramePool::FrameCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(available_.size() + inUse_.size());
}

}  // namespace quor
