#include "app/foundation/cache/LocalCacheList.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

#include "app/foundation/cache/CacheFileName.h"
#include "app/foundation/cache/IsoDateTimeText.h"
#include "app/foundation/cache/LocalCacheIndexFile.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/AtomicFile.h"
#include "engine/serialization/Utf8.h"

namespace fs = std::filesystem;

namespace Lumard::Cache::Data {

struct LocalCacheList::Shared {
  std::string baseCachePath;
  std::string dbFilePath;
  std::int32_t maxEntriesCount = 0;
  UtcClock utcNow;
  // Held while the index file is read or written.
  std::mutex dbFileLockObject;
  // Orders lookups and additions; never held across an asynchronous wait.
  AsyncSemaphore entriesAccessSemaphore{1, 1};
  // Guards the vector and the entries' access times for the short moments they are read or changed,
  // so that a save on another thread copies a consistent list.
  std::mutex entriesMutex;
  std::vector<std::shared_ptr<LocalCacheEntry>> entries;

  std::shared_ptr<LocalCacheEntry> Find(const std::string& url) {
    for (const auto& e : entries)
      if (e->originalUrl == url) return e;
    return nullptr;
  }
};

namespace {

// Gives a taken semaphore back when the scope ends, also through an exception.
class SemaphoreHold {
 public:
  explicit SemaphoreHold(AsyncSemaphore& semaphore) : semaphore_(semaphore) {}
  SemaphoreHold(const SemaphoreHold&) = delete;
  SemaphoreHold& operator=(const SemaphoreHold&) = delete;
  ~SemaphoreHold() { semaphore_.Release(); }

 private:
  AsyncSemaphore& semaphore_;
};

}  // namespace

LocalCacheList::LocalCacheList(std::string baseCachePath, std::int32_t maxEntriesCount, UtcClock utcNow)
    : shared_(std::make_shared<Shared>()) {
  engine::Log::Info("Initialized local cache at: " + baseCachePath);
  shared_->dbFilePath = (fs::path(baseCachePath) / DB_FILE_NAME).string();
  shared_->baseCachePath = std::move(baseCachePath);
  shared_->maxEntriesCount = maxEntriesCount;
  shared_->utcNow = utcNow ? std::move(utcNow) : UtcClock(&IsoDateTimeText::UtcNow);

  std::error_code error;
  fs::create_directories(shared_->baseCachePath, error);
  if (error) {
    // Every later write reports its own failure; the cache still serves from memory.
    engine::Log::Error("Could not create the cache folder {}: {}", shared_->baseCachePath, error.message());
    return;
  }
  // Writes that a crash interrupted leave their temporary files behind; whatever the index says, they
  // are nobody's.
  if (const int stale = engine::AtomicFile::RemoveStaleTemporaryFiles(shared_->baseCachePath); stale > 0)
    engine::Log::Info("Removed {} temporary files of interrupted writes from {}", stale, shared_->baseCachePath);
  ReadDbFile();
}

LocalCacheList::~LocalCacheList() = default;

const std::string& LocalCacheList::baseCachePath() const { return shared_->baseCachePath; }
const std::string& LocalCacheList::dbFilePath() const { return shared_->dbFilePath; }

void LocalCacheList::ReadDbFile() {
  std::vector<LocalCacheEntry> read;
  {
    std::lock_guard lock(shared_->dbFileLockObject);
    std::error_code error;
    // No index is an empty cache. Its folder may still hold the file of a first download that a crash
    // cut off before the first save: no entry will ever name it, so the reconciliation below removes it.
    const bool indexed = fs::exists(shared_->dbFilePath, error);
    if (error) {
      // Whether there is an index is unknown: like a damaged one, it costs no cached file.
      engine::Log::Error("Could not read the cache index {}; the cache starts empty. {}", shared_->dbFilePath,
                         error.message());
      return;
    }
    std::vector<std::string> dropped;
    try {
      if (indexed)
        read = LocalCacheIndexFile::Read(
            engine::BoundedFile::ReadText(shared_->dbFilePath, LocalCacheIndexFile::MaxBytes), &dropped);
    } catch (const std::exception& e) {
      // The damaged index is left as it is and no cached file is deleted for it: the files stay until
      // a save has written an index of this run's entries and a later start reconciles the folder.
      engine::Log::Error("Could not read the cache index {}; the cache starts empty. {}", shared_->dbFilePath,
                         e.what());
      return;
    }
    // One bad entry costs that entry alone (its file goes with the reconciliation below). The log
    // names the first few; a file full of them must not flood it.
    constexpr std::size_t kNamed = 10;
    for (std::size_t i = 0; i < dropped.size() && i < kNamed; ++i)
      engine::Log::Warning("Dropped an unreadable entry of the cache index {}: {}", shared_->dbFilePath, dropped[i]);
    if (dropped.size() > kNamed)
      engine::Log::Warning("Dropped {} more unreadable entries of the cache index {}", dropped.size() - kNamed,
                           shared_->dbFilePath);
  }
  {
    std::lock_guard lock(shared_->entriesMutex);
    for (auto& e : read) shared_->entries.push_back(std::make_shared<LocalCacheEntry>(std::move(e)));
  }
  RemoveUnreferencedFiles();
}

void LocalCacheList::RemoveUnreferencedFiles() {
  Shared& s = *shared_;
  std::lock_guard lock(s.entriesMutex);
  const fs::path base(s.baseCachePath);

  // An entry may only name a cache file directly in this folder, in the very form this list builds:
  // anything else (another folder, a parent reference, the index itself) would let an eviction delete
  // a file the cache does not own. A repeated URL or path is dropped too, since one deletion would
  // take the file of both.
  std::set<std::string> urls, paths;
  std::erase_if(s.entries, [&](const std::shared_ptr<LocalCacheEntry>& e) {
    const std::string name = fs::path(e->cachePath).filename().string();
    if (!CacheFileName::IsValid(name) || (base / name).string() != e->cachePath) {
      engine::Log::Warning("Dropped a cache index entry that names no file of the cache folder: {}", e->cachePath);
      return true;
    }
    if (!urls.insert(e->originalUrl).second || !paths.insert(e->cachePath).second) {
      engine::Log::Warning("Dropped a repeated cache index entry: {}", e->cachePath);
      return true;
    }
    return false;
  });

  std::error_code error;
  for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    if (file.filename() == DB_FILE_NAME) continue;
    std::error_code statusError;
    if (fs::is_directory(it->symlink_status(statusError))) continue;  // only files are the cache's
    if (paths.count(file.string())) continue;
    std::error_code removeError;
    fs::remove(file, removeError);
    if (removeError)
      engine::Log::Warning("Could not delete the unindexed cache file {}: {}", file.string(), removeError.message());
  }
  if (error) engine::Log::Warning("Could not list the cache folder {}: {}", s.baseCachePath, error.message());

  std::erase_if(s.entries, [](const std::shared_ptr<LocalCacheEntry>& e) {
    std::error_code statusError;
    return !fs::is_regular_file(e->cachePath, statusError);
  });
}

bool LocalCacheList::HasCachedFile(const std::string& url) const {
  shared_->entriesAccessSemaphore.Wait();
  SemaphoreHold hold(shared_->entriesAccessSemaphore);
  std::lock_guard lock(shared_->entriesMutex);
  return shared_->Find(url) != nullptr;
}

std::optional<std::string> LocalCacheList::GetCachedPath(const std::string& url,
                                                         std::shared_ptr<AsyncSemaphore>& fileAccessSemaphore) {
  shared_->entriesAccessSemaphore.Wait();
  SemaphoreHold hold(shared_->entriesAccessSemaphore);
  const engine::DateTime now = shared_->utcNow();
  std::lock_guard lock(shared_->entriesMutex);
  auto entry = shared_->Find(url);
  if (!entry) return std::nullopt;
  entry->lastAccessTime = now;
  fileAccessSemaphore = entry->accessSemaphore;
  return entry->cachePath;
}

engine::Task<void> LocalCacheList::AddToCacheAsync(std::string url, std::vector<std::uint8_t> data, bool permanent) {
  return AddToCache(shared_, std::move(url), std::move(data), permanent);
}

engine::Task<void> LocalCacheList::AddToCache(std::shared_ptr<Shared> shared, std::string url,
                                              std::vector<std::uint8_t> data, bool permanent) {
  if (!engine::IsValidUtf8(url)) {
    // The index is JSON text, so such a URL could never be written to it.
    engine::Log::Warning("Not caching a download on disk: its URL is not valid UTF-8.");
    co_return;
  }
  co_await shared->entriesAccessSemaphore.WaitAsync();
  SemaphoreHold hold(shared->entriesAccessSemaphore);
  {
    std::lock_guard lock(shared->entriesMutex);
    if (shared->Find(url)) co_return;
  }
  auto entry = std::make_shared<LocalCacheEntry>();
  entry->cachePath = SaveFile(*shared, data);
  entry->lastAccessTime = shared->utcNow();
  entry->originalUrl = std::move(url);
  entry->permanent = permanent;
  {
    std::lock_guard lock(shared->entriesMutex);
    shared->entries.push_back(entry);
  }
  if (!permanent) CleanupCache(*shared);
}

engine::Task<void> LocalCacheList::RemoveEntryAsync(std::string url) { return RemoveEntry(shared_, std::move(url)); }

engine::Task<void> LocalCacheList::RemoveEntry(std::shared_ptr<Shared> shared, std::string url) {
  std::shared_ptr<LocalCacheEntry> entry;
  {
    co_await shared->entriesAccessSemaphore.WaitAsync();
    SemaphoreHold hold(shared->entriesAccessSemaphore);
    std::lock_guard lock(shared->entriesMutex);
    entry = shared->Find(url);
    if (entry) std::erase(shared->entries, entry);
  }
  if (entry) co_await DeleteEntry(std::move(entry));
}

std::string LocalCacheList::SaveFile(Shared& shared, const std::vector<std::uint8_t>& data) {
  // A GUID repeats practically never; the bound only keeps a file system that claims every name is
  // taken from looping for ever.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const fs::path path = fs::path(shared.baseCachePath) / CacheFileName::NewRandom();
    std::error_code error;
    if (fs::exists(path, error) || error) continue;
    engine::AtomicFile::Write(path, std::span<const std::uint8_t>(data));
    return path.string();
  }
  throw engine::InvalidOperationException("No free name for a cached file was found.");
}

std::vector<std::shared_ptr<LocalCacheEntry>> LocalCacheList::GetOutdatedEntries(Shared& shared) {
  std::vector<std::shared_ptr<LocalCacheEntry>> removable;
  for (const auto& e : shared.entries)
    if (!e->permanent) removable.push_back(e);
  // 64-bit, so that a negative maximum cannot overflow.
  const std::int64_t excess = static_cast<std::int64_t>(removable.size()) - shared.maxEntriesCount;
  if (excess < 1) return {};
  std::stable_sort(removable.begin(), removable.end(),
                   [](const auto& a, const auto& b) { return a->lastAccessTime.Ticks() < b->lastAccessTime.Ticks(); });
  removable.resize(static_cast<std::size_t>(excess));
  return removable;
}

void LocalCacheList::CleanupCache(Shared& shared) {
  std::vector<std::shared_ptr<LocalCacheEntry>> outdated;
  {
    std::lock_guard lock(shared.entriesMutex);
    outdated = GetOutdatedEntries(shared);
    // Taken out of the index at once rather than after the wait for a reader: an entry on its way out
    // is neither found by lookups (which would hand out a file about to vanish) nor counted or chosen
    // again by the next clean-up, and a new download of its URL is indexed afresh.
    std::erase_if(shared.entries,
                  [&](const auto& e) { return std::find(outdated.begin(), outdated.end(), e) != outdated.end(); });
  }
  for (auto& entry : outdated) DeleteEntry(std::move(entry)).Forget();
}

engine::Task<void> LocalCacheList::DeleteEntry(std::shared_ptr<LocalCacheEntry> entry) {
  co_await entry->accessSemaphore->WaitAsync();
  SemaphoreHold hold(*entry->accessSemaphore);
  std::error_code error;
  fs::remove(entry->cachePath, error);  // a file that is gone already is no error
  if (error) engine::Log::Warning("Could not delete the cached file {}: {}", entry->cachePath, error.message());
}

void LocalCacheList::SaveDbFile() {
  std::lock_guard fileLock(shared_->dbFileLockObject);
  std::vector<LocalCacheEntry> snapshot;
  {
    std::lock_guard lock(shared_->entriesMutex);
    snapshot.reserve(shared_->entries.size());
    for (const auto& e : shared_->entries) snapshot.push_back(*e);
  }
  // Written whole and renamed over the old index, never deleted first: a crash keeps the old index or
  // the new one.
  engine::AtomicFile::Write(shared_->dbFilePath, LocalCacheIndexFile::Write(snapshot));
}

}  // namespace Lumard::Cache::Data
