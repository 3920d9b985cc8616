// Feeds arbitrary bytes to the cache index reader. A clean rejection is a FormatException; any other
// exception, a crash, a sanitizer report, a hang or runaway memory is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/foundation/cache/LocalCacheIndexFile.h"
#include "engine/core/Exceptions.h"

using Lumard::Cache::Data::LocalCacheIndexFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto entries = LocalCacheIndexFile::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    // What was read must write again, and read back to the same entries, since every save rewrites it.
    const auto again = LocalCacheIndexFile::Read(LocalCacheIndexFile::Write(entries));
    if (again.size() != entries.size()) std::abort();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (again[i].originalUrl != entries[i].originalUrl || again[i].cachePath != entries[i].cachePath ||
          !(again[i].lastAccessTime == entries[i].lastAccessTime) || again[i].permanent != entries[i].permanent) {
        std::abort();
      }
    }
  } catch (const engine::FormatException&) {
  }
  return 0;
}
