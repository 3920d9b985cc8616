#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Rect.h"

namespace Lumard::Cache {

// Small conversions and collection operations of the remote-asset cache.
class Extensions {
 public:
  Extensions() = delete;

  // Destroys the texture (views that show it draw nothing from then on); nothing for none.
  static void UnloadFromMemory(const std::shared_ptr<engine::Texture>& texture);
  // Destroys the clip (it sounds silent from then on); nothing for none.
  static void UnloadFromMemory(const std::shared_ptr<engine::AudioClip>& clip);
  // The text with its first character upper-cased (by the case rules of Unicode, which the current
  // culture follows for every language the app offers); none and the empty text unchanged.
  static std::optional<std::string> FirstCharToUpper(std::optional<std::string> text);
  // The text as a 32-bit float in the invariant culture with every number style; none when it does
  // not parse.
  static std::optional<float> ParseOrNull(std::string_view text);
  // The same, 0 when it does not parse.
  static float ParseOrDefault(std::string_view text) { return ParseOrNull(text).value_or(0.0f); }
  // A new sprite over the whole texture with its pivot at the bottom-left corner; none for none or
  // a destroyed texture.
  static std::shared_ptr<engine::Sprite> ConvertToSprite(const std::shared_ptr<engine::Texture>& texture);
  // Width divided by height.
  static float RectAspectRatio(const engine::Rect& rect) { return rect.width / rect.height; }

  // The number of items of a range: its own size when it has one, else counted by walking it.
  template <std::ranges::range R>
  static std::size_t Count(R&& sequence) {
    if constexpr (std::ranges::sized_range<R>)
      return static_cast<std::size_t>(std::ranges::size(sequence));
    else
      return static_cast<std::size_t>(std::ranges::distance(sequence));
  }
  // The key's value, or the value type's default when the key is absent.
  template <class K, class V>
  static V GetValueOrDefault(const std::map<K, V>& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? V{} : it->second;
  }
  // `count` items drawn from `list` in blocks: each block is the list in a new random order, cut to
  // what is still missing, so a block holds every item at most once. Empty for a count of 0 or less
  // and for an empty list.
  template <class T>
  static std::vector<T> GetRandomizedList(const std::vector<T>& list, int count) {
    std::vector<T> result;
    if (list.empty() || count <= 0) return result;
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::size_t wanted = static_cast<std::size_t>(count);
    result.reserve(wanted);
    while (result.size() < wanted) {
      std::vector<T> block(list);
      std::shuffle(block.begin(), block.end(), random);
      const std::size_t take = std::min(block.size(), wanted - result.size());
      result.insert(result.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return result;
  }
};

}  // namespace Lumard::Cache
