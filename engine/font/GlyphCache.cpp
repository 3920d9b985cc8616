/*
 * Keeps bitmaps in a list ordered by use, with a hash index of iterators into it; inserting,
 * evicting and clearing must change both and the byte total together.
 */
#include "engine/font/GlyphCache.h"

#include <cmath>

namespace engine {

std::shared_ptr<const GlyphBitmap> GlyphCache::Get(FontFace& face, std::uint32_t glyph, float pixelSize) {
  // NaN and non-positive sizes land on the smallest size; they draw (almost) nothing either way.
  const float clamped = pixelSize > MaxPixelSize ? MaxPixelSize : (pixelSize > 0.25f ? pixelSize : 0.25f);
  const Key key{face.Id(), glyph, static_cast<int>(std::lround(clamped * 4.0f))};
  if (auto found = index_.find(key); found != index_.end()) {
    ++hits_;
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->bitmap;
  }
  ++misses_;
  // Drawn at the rounded size: 12.1 and 12 both give 48 quarter pixels and share one bitmap.
  auto bitmap =
      std::make_shared<const GlyphBitmap>(face.Rasterize(glyph, static_cast<float>(key.quarterPixels) / 4.0f));
  const std::size_t bytes = bitmap->pixels.size() + sizeof(Entry) + sizeof(GlyphBitmap) + 32;
  entries_.push_front({key, bitmap, bytes});
  index_.emplace(key, entries_.begin());
  bytes_ += bytes;
  Trim();
  return bitmap;
}

void GlyphCache::Clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

void GlyphCache::Budget(std::size_t bytes) {
  budget_ = bytes;
  Trim();
}

void GlyphCache::Trim() {
  while (bytes_ > budget_ && entries_.size() > 1) {
    const Entry& last = entries_.back();
    bytes_ -= last.bytes;
    // `last` refers into the list node, so its key is needed before the pop.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

}  // namespace engine
