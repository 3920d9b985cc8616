/*
 * Makes random names for cached files and recognises names of that form by a length test and one
 * pass over the characters.
 */
#include "app/foundation/cache/CacheFileName.h"

#include <array>

#include "engine/text/Guid.h"

namespace Lumard::Cache::Data {

namespace {

constexpr std::array<std::size_t, 4> HyphenAt = {8, 13, 18, 23};

bool IsHyphenPosition(std::size_t i) {
  for (std::size_t h : HyphenAt)
    if (i == h) return true;
  return false;
}

}  // namespace

std::string CacheFileName::NewRandom() { return engine::Guid::NewGuid().ToString(); }

bool CacheFileName::IsValid(std::string_view name) {
  if (name.size() != 36) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsHyphenPosition(i)) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

}  // namespace Lumard::Cache::Data
