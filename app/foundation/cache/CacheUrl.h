#pragma once

#include <algorithm>
#include <string_view>

namespace Lumard::Cache {

// Texts of the cache's URLs.
class CacheUrl {
 public:
  CacheUrl() = delete;
  // Whether the URL is empty or only white space (no URL at all).
  static bool IsBlank(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
      return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
  }
};

}  // namespace Lumard::Cache
