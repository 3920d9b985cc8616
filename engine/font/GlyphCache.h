#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/font/FontFace.h"

namespace engine {

// Rasterized glyphs kept per face (a font in one style), glyph and pixel size, least recently used
// first out once their pixels pass a byte budget. Sizes are kept to a quarter pixel, so a font size
// that animates does not fill the cache with bitmaps no eye could tell apart. Bitmaps are shared:
// one that is evicted while a caller still holds it stays valid for that caller.
class GlyphCache {
 public:
  static constexpr std::size_t DefaultBudget = 16u << 20;
  // The largest pixel size a glyph is rasterized at; larger requests are drawn at this size.
  static constexpr float MaxPixelSize = 2048;

  explicit GlyphCache(std::size_t budgetBytes = DefaultBudget) : budget_(budgetBytes) {}

  // The bitmap of a glyph of `face` at `pixelSize`, rasterized on first use.
  std::shared_ptr<const GlyphBitmap> Get(FontFace& face, std::uint32_t glyph, float pixelSize);

  // Drops every bitmap (callers keep the ones they hold).
  void Clear();
  // Sets the byte budget and evicts down to it.
  void Budget(std::size_t bytes);
  std::size_t Budget() const { return budget_; }
  std::size_t Count() const { return entries_.size(); }
  // The bytes the kept bitmaps take, their pixels and book-keeping.
  std::size_t Bytes() const { return bytes_; }
  std::uint64_t Hits() const { return hits_; }
  std::uint64_t Misses() const { return misses_; }

 private:
  struct Key {
    int face;
    std::uint32_t glyph;
    int quarterPixels;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return (static_cast<std::size_t>(k.glyph) * 0x9E3779B97F4A7C15ull) ^
             (static_cast<std::size_t>(static_cast<std::uint32_t>(k.face)) << 40) ^
             static_cast<std::size_t>(static_cast<std::uint32_t>(k.quarterPixels));
    }
  };
  struct Entry {
    Key key;
    std::shared_ptr<const GlyphBitmap> bitmap;
    std::size_t bytes;
  };

  // Evicts the least recently used entries until the budget holds, always keeping the newest one.
  void Trim();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
