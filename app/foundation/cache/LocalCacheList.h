#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/cache/AsyncSemaphore.h"
#include "app/foundation/cache/LocalCacheEntry.h"
#include "engine/async/Task.h"
#include "engine/values/DateTime.h"

namespace Lumard::Cache::Data {

// The disk side of a remote-asset cache: one folder holding one file per downloaded URL (named by a
// fresh GUID, holding the bytes as received) and the index "cachedb" that maps each URL to its file
// with its last access time and permanence. The index is read once, at construction, and written only
// when asked (the cache registry asks at every pause notification); eviction keeps at most
// maxEntriesCount non-permanent files, removing the least recently accessed first.
//
// Threads: lookups and additions run on the main thread. Readers of cached files on worker tasks
// hold the entry's semaphore (GetCachedPath hands it out) for the whole read, and a deletion waits for
// it, so eviction never removes a file under a reader. SaveDbFile may run on any thread: the index
// lock orders the writes of the file, and the entries are copied under a lock of their own.
class LocalCacheList {
 public:
  static constexpr std::string_view DB_FILE_NAME = "cachedb";
  // The source of the current universal time for access stamps; tests pass their own.
  using UtcClock = std::function<engine::DateTime()>;

  // Opens the cache folder, creating it when missing, reads its index and brings folder and index into
  // line: files that no entry names are deleted and entries whose file is missing are dropped.
  // Temporary files that interrupted writes left are removed first. An index that cannot be read or is
  // not a JSON array of entries is logged as an error and left on disk as it is (until a save writes
  // this run's entries over it), and the list starts empty without deleting any file; an entry that is
  // malformed, names anything but a cache file directly in the folder, or repeats an earlier entry's
  // URL or path is dropped alone with a warning. Never throws for the file system's refusals.
  LocalCacheList(std::string baseCachePath, std::int32_t maxEntriesCount, UtcClock utcNow = {});
  LocalCacheList(const LocalCacheList&) = delete;
  LocalCacheList& operator=(const LocalCacheList&) = delete;
  ~LocalCacheList();

  // Whether an entry has this URL; the access time stays as it is.
  bool HasCachedFile(const std::string& url) const;
  // The path of the file cached for this URL, stamping the entry's access time with now and handing out
  // its semaphore, which the caller must take before it opens the file and release afterwards; nothing
  // (and no semaphore) for a URL that is not indexed.
  std::optional<std::string> GetCachedPath(const std::string& url,
                                           std::shared_ptr<AsyncSemaphore>& fileAccessSemaphore);
  // Stores the bytes under a new name and indexes them, unless the URL is indexed already (then the
  // entry keeps its file, time and permanence); a new non-permanent entry may evict the oldest ones. A
  // URL that is not valid UTF-8 cannot be indexed: it is logged and nothing is stored. The task
  // faults with the file system's error when the file cannot be written.
  engine::Task<void> AddToCacheAsync(std::string url, std::vector<std::uint8_t> data, bool permanent);
  // Writes the whole index file (replacing the old one in one step). Throws the file system's error,
  // after the index lock was released, when the file cannot be written. Any thread.
  void SaveDbFile();

  // The system's own names, kept verbatim.
  const std::string& baseCachePath() const;  // NOLINT(readability-identifier-naming)
  const std::string& dbFilePath() const;     // NOLINT(readability-identifier-naming)

 private:
  struct Shared;

  static engine::Task<void> AddToCache(std::shared_ptr<Shared> shared, std::string url, std::vector<std::uint8_t> data,
                                       bool permanent);
  static std::string SaveFile(Shared& shared, const std::vector<std::uint8_t>& data);
  static std::vector<std::shared_ptr<LocalCacheEntry>> GetOutdatedEntries(Shared& shared);
  static void CleanupCache(Shared& shared);
  static engine::Task<void> DeleteEntry(std::shared_ptr<LocalCacheEntry> entry);
  void ReadDbFile();
  void RemoveUnreferencedFiles();

  // Kept apart from the list object, so that an addition or deletion still running when the list goes
  // finds its state alive.
  std::shared_ptr<Shared> shared_;
};

}  // namespace Lumard::Cache::Data
