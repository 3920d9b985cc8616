#pragma once

#include <string>
#include <string_view>

namespace Lumard::Cache::Data {

// Names of cached files: random GUIDs in their 36-character text form (lower-case hexadecimal digits
// in groups of 8, 4, 4, 4 and 12 joined by hyphens), with no extension.
class CacheFileName {
 public:
  // A new random (version 4) GUID text. Any thread.
  static std::string NewRandom();
  // Whether the text has exactly the form NewRandom gives, so that it names a plain file directly in
  // the cache folder and never the index, a parent folder or anything outside.
  static bool IsValid(std::string_view name);
};

}  // namespace Lumard::Cache::Data
