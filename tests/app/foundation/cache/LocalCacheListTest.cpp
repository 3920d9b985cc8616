/*
 * Drives the cache list through its public calls against a real folder and judges it by the files
 * on disk, the log and what later lookups answer. A typical test opens a list, adds downloads and
 * moves the manual clock between steps so that access times differ, then checks the folder's names
 * or the index. Tests of a start write the folder's contents first, because opening a list is what
 * reads the index and cleans up. SavedEntries saves before it reads, so a check that a start left
 * the index untouched has to come before that call. The last tests take the date-time text, the
 * file names and the semaphore on their own, without a folder.
 */
#include <fmt/format.h>

#include <chrono>

#include "CacheTestSupport.h"
#include "app/foundation/cache/CacheFileName.h"
#include "app/foundation/cache/IsoDateTimeText.h"

namespace cache_tests {
namespace {

using Lumard::Cache::Data::AsyncSemaphore;
using Lumard::Cache::Data::CacheFileName;
using Lumard::Cache::Data::IsoDateTimeText;

class LocalCacheListTest : public CacheFolderTest {};

TEST_F(LocalCacheListTest, AStartInAMissingFolderCreatesItAndAnEmptyCacheSavesAnEmptyArray) {
  auto list = Open(10);
  EXPECT_TRUE(log.HasInfo("Initialized local cache at: " + folder));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(Names().empty());  // nothing is written before a save
  EXPECT_FALSE(list->HasCachedFile("http://a/1.png"));
  // Saving nothing still has to give a whole JSON array, since an index of zero bytes would be
  // refused as not JSON at the next start.
  list->SaveDbFile();
  EXPECT_EQ(ReadText(IndexPath()), "[]");
  EXPECT_EQ(Names(), (std::set<std::string>{"cachedb"}));
}

TEST_F(LocalCacheListTest, ADownloadIsStoredAsReceivedUnderAFreshGuidNameAndFoundByItsExactUrl) {
  auto list = Open(10);
  // The body holds zero bytes, a byte that cannot occur in UTF-8 and a line feed, so handling it
  // as text anywhere on the way would cut or change it.
  const std::vector<std::uint8_t> body = {0x89, 'P', 'N', 'G', 0, 0, 0xFF, '\n'};
  Add(*list, "http://host/a.png?x=1", body);

  // A single name shows that the addition wrote the download but no index; the index waits for
  // SaveDbFile.
  ASSERT_EQ(Names().size(), 1u);
  const std::string name = *Names().begin();
  EXPECT_TRUE(CacheFileName::IsValid(name)) << name;
  EXPECT_EQ(Bytes(ReadText(PathOf(name))), body);

  EXPECT_TRUE(list->HasCachedFile("http://host/a.png?x=1"));
  // The lookup returns the path and hands out, through its second argument, the semaphore that a
  // reader holds while reading the file.
  std::shared_ptr<AsyncSemaphore> semaphore;
  EXPECT_EQ(list->GetCachedPath("http://host/a.png?x=1", semaphore), PathOf(name));
  ASSERT_NE(semaphore, nullptr);
  EXPECT_EQ(semaphore->CurrentCount(), 1);  // handed out, not taken

  // These differ from the stored URL in the case of the scheme, a trailing space and a missing
  // query, so URLs are compared without any normalizing. A miss gives no path and leaves the
  // semaphore null.
  for (const char* other : {"HTTP://host/a.png?x=1", "http://host/a.png?x=1 ", "http://host/a.png"}) {
    std::shared_ptr<AsyncSemaphore> none;
    EXPECT_FALSE(list->HasCachedFile(other)) << other;
    EXPECT_EQ(list->GetCachedPath(other, none), std::nullopt) << other;
    EXPECT_EQ(none, nullptr);
  }
}

TEST_F(LocalCacheListTest, AddingAnIndexedUrlAgainWritesNoFileAndKeepsTheEntrysFileTimeAndFlag) {
  auto list = Open(10);
  Add(*list, "http://a", Bytes("first"));
  // Time, bytes and flag all differ in the second addition, so whichever of them it touched would
  // show in the checks below.
  Advance(5 * Second);
  Add(*list, "http://a", Bytes("second"), true);

  ASSERT_EQ(Names().size(), 1u);
  EXPECT_EQ(ReadText(PathOf(*Names().begin())), "first");
  const auto saved = SavedEntries(*list);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].lastAccessTime.Ticks(), StartTicks);
  EXPECT_FALSE(saved[0].permanent);
}

TEST_F(LocalCacheListTest, BeyondTheMaximumTheLeastRecentlyAccessedEntryLosesItsFileAndEntry) {
  // A is added at 0 s, B at 1 s, A is looked up at 2 s and C arrives at 3 s as the third entry. B,
  // last used at 1 s, is then the oldest. Eviction by order of addition would take A instead.
  auto list = Open(2);
  Add(*list, "A", Bytes("a"));
  Advance(Second);
  Add(*list, "B", Bytes("b"));
  std::shared_ptr<AsyncSemaphore> semaphore;
  // This lookup stamps B too, but the clock still stands at the moment of B's addition, so the
  // order is unaffected. The path has to be fetched now because an evicted entry can no longer be
  // looked up.
  const std::string fileOfB = *list->GetCachedPath("B", semaphore);
  Advance(Second);
  ASSERT_TRUE(list->GetCachedPath("A", semaphore));  // A now counts as the newest
  Advance(Second);
  Add(*list, "C", Bytes("c"));

  EXPECT_FALSE(list->HasCachedFile("B"));
  EXPECT_FALSE(fs::exists(fileOfB));
  EXPECT_TRUE(list->HasCachedFile("A"));
  EXPECT_TRUE(list->HasCachedFile("C"));
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(LocalCacheListTest, EntriesWithTheSameAccessTimeAreEvictedInTheOrderTheyWereAdded) {
  auto list = Open(2);
  // The clock stands still, so all four entries carry StartTicks and only their order in the list
  // can decide. Adding C evicts A, and adding D evicts B.
  for (const char* url : {"A", "B", "C", "D"}) Add(*list, url, Bytes(url));
  EXPECT_FALSE(list->HasCachedFile("A"));
  EXPECT_FALSE(list->HasCachedFile("B"));
  EXPECT_TRUE(list->HasCachedFile("C"));
  EXPECT_TRUE(list->HasCachedFile("D"));
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(LocalCacheListTest, PermanentEntriesNeverGoAndDoNotCountTowardTheMaximum) {
  auto list = Open(1);
  for (int i = 0; i < 5; ++i) {
    Add(*list, fmt::format("P{}", i), Bytes("p"), true);
    Advance(Second);
  }
  Add(*list, "N1", Bytes("n"));
  // Five permanent files and N1 exceed the maximum of 1, yet nothing goes, because N1 is the only
  // entry that counts.
  EXPECT_EQ(Names().size(), 6u);
  Advance(Second);
  Add(*list, "N2", Bytes("n"));  // the older non-permanent entry goes, though every permanent one is older
  EXPECT_FALSE(list->HasCachedFile("N1"));
  EXPECT_TRUE(list->HasCachedFile("N2"));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(list->HasCachedFile(fmt::format("P{}", i)));
  EXPECT_EQ(Names().size(), 6u);
}

TEST_F(LocalCacheListTest, ALookupMovesTheAccessTimeToNowAndAPresenceTestLeavesIt) {
  auto list = Open(10);
  Add(*list, "A", Bytes("a"));
  Add(*list, "B", Bytes("b"));
  Advance(7 * Second);
  EXPECT_TRUE(list->HasCachedFile("A"));
  std::shared_ptr<AsyncSemaphore> semaphore;
  ASSERT_TRUE(list->GetCachedPath("B", semaphore));
  // Saved entries keep the order of addition: index 0 is A, which was only tested for, and index 1
  // is B, which was looked up at seven seconds.
  const auto saved = SavedEntries(*list);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].lastAccessTime.Ticks(), StartTicks);
  EXPECT_EQ(saved[1].lastAccessTime.Ticks(), StartTicks + 7 * Second);
}

TEST_F(LocalCacheListTest, TheIndexIsCompactJsonWithTheMembersInOrderAndUniversalTimes) {
  auto list = Open(10);
  *clockTicks = StartTicks + 1234500;  // .12345 s
  // The quotes in this URL must be escaped in JSON, while ü goes out as its plain UTF-8 bytes and
  // not as an escape.
  Add(*list, "http://a/\"q\"?ü", Bytes("a"), true);
  *clockTicks = StartTicks;
  Add(*list, "http://b", Bytes("b"));
  // The save has to come before the lookups below. A lookup stamps its entry with the present
  // time, and the clock is back at StartTicks, so saving after them could lose the first entry's
  // fraction.
  list->SaveDbFile();

  std::shared_ptr<AsyncSemaphore> semaphore;
  const std::string a = *list->GetCachedPath("http://a/\"q\"?ü", semaphore);
  const std::string b = *list->GetCachedPath("http://b", semaphore);
  // The whole text is compared, so a blank, another member order or trailing zeros in the fraction
  // would fail here. Doubled braces stand for single ones in an fmt format string.
  EXPECT_EQ(ReadText(IndexPath()),
            fmt::format("[{{\"originalUrl\":\"http://a/\\\"q\\\"?ü\",\"cachePath\":\"{}\","
                        "\"lastAccessTime\":\"2024-03-05T06:07:08.12345+00:00\",\"permanent\":true}},"
                        "{{\"originalUrl\":\"http://b\",\"cachePath\":\"{}\","
                        "\"lastAccessTime\":\"2024-03-05T06:07:08+00:00\",\"permanent\":false}}]",
                        a, b));
}

TEST_F(LocalCacheListTest, SavedEntriesReadBackWithTheSameUrlPathFlagAndInstant) {
  auto list = Open(10);
  Add(*list, "http://a", Bytes("a"), true);
  *clockTicks = StartTicks + 9999999;
  // With 9999999 ticks past the second, one short of the next, this entry needs all seven digits
  // of the fraction. Its URL adds a backslash, quotes and characters of several bytes.
  Add(*list, "日本語 \\ \"x\"", Bytes("b"));
  list->SaveDbFile();
  const std::string first = ReadText(IndexPath());

  // The new list starts while the old one still exists, because the assignment releases the old
  // list only after Open has returned.
  list = Open(10);
  EXPECT_TRUE(list->HasCachedFile("http://a"));
  EXPECT_TRUE(list->HasCachedFile("日本語 \\ \"x\""));
  // Presence tests leave access times alone, so this save must give the same bytes. A lookup of
  // the first URL would have moved its time and changed the text.
  list->SaveDbFile();
  EXPECT_EQ(ReadText(IndexPath()), first);
}

TEST_F(LocalCacheListTest, AtStartUnindexedFilesAreDeletedEntriesWithoutFilesDroppedAndTheIndexKept) {
  const std::string kept1 = CacheFileName::NewRandom(), kept2 = CacheFileName::NewRandom();
  const std::string missing = CacheFileName::NewRandom(), orphan = CacheFileName::NewRandom();
  WriteText(PathOf(kept1), "1");
  WriteText(PathOf(kept2), "2");
  WriteText(PathOf(orphan), "orphan");
  // A file need not look like a cached one to be deleted: this one goes as well, because no entry
  // names it.
  WriteText(PathOf("notes.txt"), "foreign");
  WriteText(fs::path(PathOf("sub")) / "inner", "inner");
  auto entry = [](const std::string& url, const std::string& path) {
    return fmt::format(
        "{{\"originalUrl\":\"{}\",\"cachePath\":\"{}\",\"lastAccessTime\":\"2024-01-01T00:00:00+00:00\","
        "\"permanent\":false}}",
        url, path);
  };
  // The URLs are in no sorted order and the entry without a file stands in the middle, so sorting
  // or reordering while dropping it would show in the saved entries.
  const std::string index = "[" + entry("two", PathOf(kept2)) + "," + entry("gone", PathOf(missing)) + "," +
                            entry("one", PathOf(kept1)) + "]";
  WriteText(IndexPath(), index);

  auto list = Open(10);
  EXPECT_EQ(Names(), (std::set<std::string>{"cachedb", kept1, kept2, "sub"}));
  EXPECT_TRUE(fs::exists(fs::path(PathOf("sub")) / "inner"));  // folders are not the cache's files
  EXPECT_EQ(ReadText(IndexPath()), index);                     // read, not rewritten
  EXPECT_FALSE(list->HasCachedFile("gone"));
  const auto saved = SavedEntries(*list);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].originalUrl, "two");  // the file's order stays
  EXPECT_EQ(saved[1].originalUrl, "one");
}

// A crash between a first download's file and the first save of the index leaves a file that no
// entry will ever name.
TEST_F(LocalCacheListTest, AtStartWithNoIndexTheFilesOfTheFolderAreDeleted) {
  WriteText(PathOf(CacheFileName::NewRandom()), "cut off before the first save");
  WriteText(fs::path(PathOf("sub")) / "inner", "inner");
  // A missing index counts as an empty one, so the clean-up runs. An index that exists but cannot
  // be read has the opposite effect and keeps the cached files.
  auto list = Open(10);
  EXPECT_EQ(Names(), (std::set<std::string>{"sub"}));
  EXPECT_TRUE(SavedEntries(*list).empty());
}

TEST_F(LocalCacheListTest, EntriesNamingAnythingButACacheFileOfTheFolderAreDroppedAndTheirTargetsLeftAlone) {
  // The name itself is valid, so only the place outside the cache folder can be the reason to
  // refuse this entry.
  const fs::path outside = root / "precious" / CacheFileName::NewRandom();
  WriteText(outside, "not the cache's");
  // A well-formed GUID except for its capitals; cache file names are accepted in lower case only.
  const std::string upper = "ABCDEF01-2345-4789-8BCD-EF0123456789";
  WriteText(PathOf(upper), "upper");
  const std::string good = CacheFileName::NewRandom();
  WriteText(PathOf(good), "good");
  // This path begins with the cache folder yet leads to the outside file through its parent, so
  // comparing the beginning of the path would not be enough.
  const std::string sneaky = (fs::path(folder) / ".." / "precious" / outside.filename()).string();
  auto entry = [](const std::string& url, const std::string& path) {
    return fmt::format(
        "{{\"originalUrl\":\"{}\",\"cachePath\":\"{}\",\"lastAccessTime\":\"2024-01-01T00:00:00Z\","
        "\"permanent\":false}}",
        url, path);
  };
  // An accepted entry has its file deleted on eviction, which for these would hit a foreign file
  // or the index itself. The last two entries share one file: the first keeps it and the repeat is
  // dropped, as evicting either would take the file from the other.
  WriteText(IndexPath(), "[" + entry("outside", outside.string()) + "," + entry("dotdot", sneaky) + "," +
                             entry("index", IndexPath()) + "," + entry("upper", PathOf(upper)) + "," +
                             entry("good", PathOf(good)) + "," + entry("again", PathOf(good)) + "]");

  // The start itself evicts nothing even with a maximum of 0, as the presence of good shows;
  // eviction comes with the next addition. That addition would then also delete the target of an
  // entry kept by mistake.
  auto list = Open(0);
  for (const char* url : {"outside", "dotdot", "index", "upper", "again"})
    EXPECT_FALSE(list->HasCachedFile(url)) << url;
  EXPECT_TRUE(list->HasCachedFile("good"));
  EXPECT_TRUE(log.HasWarning("names no file of the cache folder: " + outside.string()));
  EXPECT_TRUE(log.HasWarning("Dropped a repeated cache index entry"));

  Add(*list, "new", Bytes("n"));  // a maximum of 0 evicts every non-permanent entry
  EXPECT_FALSE(list->HasCachedFile("good"));
  EXPECT_EQ(ReadText(outside), "not the cache's");
  EXPECT_TRUE(fs::exists(IndexPath()));
}

TEST_F(LocalCacheListTest, AnIndexThatIsNotAJsonArrayOfEntriesIsLoggedAndLeftInPlaceWithItsFiles) {
  const std::string file = CacheFileName::NewRandom();
  const std::string path = PathOf(file);
  struct Case {
    std::string text, reason;
  };
  std::string tooMany = "[";
  // Counting from 0 through MaxEntries gives one element more than the limit, and the last comma
  // then becomes the closing bracket.
  for (std::size_t i = 0; i <= Lumard::Cache::Data::LocalCacheIndexFile::MaxEntries; ++i) tooMany += "1,";
  tooMany.back() = ']';
  // Each of these condemns the index as a whole, unlike a bad entry in a sound array. The 200000
  // open brackets must end in an ordinary error despite their depth. The last text is a valid
  // empty array padded to MaxBytes + 2 bytes, so only its length can be the reason.
  const std::vector<Case> cases = {
      {"", "not JSON"},
      {"[{\"originalUrl\":", "not JSON"},
      {"{}", "not a JSON array"},
      {"\"[]\"", "not a JSON array"},
      {"7", "not a JSON array"},
      {"[] []", "not JSON"},
      {"[{\"originalUrl\":\"u\"} 1]", "not JSON"},
      {std::string(200000, '['), "not JSON"},
      {tooMany, "more than 100000 entries"},
      {"[" + std::string(Lumard::Cache::Data::LocalCacheIndexFile::MaxBytes, ' ') + "]", "longer than"},
  };
  for (const Case& c : cases) {
    // Some texts run to hundreds of thousands of characters, so the trace shows only the
    // beginning.
    SCOPED_TRACE(c.text.substr(0, 80));
    fs::remove_all(folder);
    WriteText(path, "cached");
    WriteText(IndexPath(), c.text);
    // Messages gather over the whole test; without clearing them, an error from an earlier case
    // could satisfy the checks of this one.
    log.Clear();

    auto list = Open(10);
    EXPECT_TRUE(log.HasError("Could not read the cache index " + IndexPath())) << c.reason;
    EXPECT_TRUE(log.HasError(c.reason)) << (log.Entries().empty() ? "" : log.Entries().back().message.substr(0, 200));
    EXPECT_FALSE(list->HasCachedFile("u"));
    EXPECT_EQ(ReadText(IndexPath()), c.text);  // the damaged index stays as it was
    EXPECT_EQ(ReadText(path), "cached");       // and no cached file is deleted for it
  }
}

TEST_F(LocalCacheListTest, AMalformedEntryIsDroppedAloneWithAWarningAndTheOthersAreKept) {
  const std::string before = CacheFileName::NewRandom(), after = CacheFileName::NewRandom();
  // This file is written to disk in each case, so the entry is dropped for its form and not
  // because its file is missing.
  const std::string bad = CacheFileName::NewRandom();
  auto good = [&](const std::string& url, const std::string& name) {
    return fmt::format(
        "{{\"originalUrl\":\"{}\",\"cachePath\":\"{}\",\"lastAccessTime\":\"2024-01-01T00:00:00+00:00\","
        "\"permanent\":false}}",
        url, PathOf(name));
  };
  auto one = [](const std::string& members) { return "{" + members + "}"; };
  // These four members form a valid entry when put together, and the object cases below spoil one
  // thing each, so the logged reason can have only one cause.
  const std::string url = "\"originalUrl\":\"u\"", cachePath = "\"cachePath\":\"" + PathOf(bad) + "\"";
  const std::string time = "\"lastAccessTime\":\"2024-01-01T00:00:00+00:00\"", flag = "\"permanent\":false";
  struct Case {
    std::string entry, reason;
  };
  // Entries are counted from 0 and a good one comes first, so the bad one is entry 1. Nested
  // arrays and objects must be skipped as a whole, or the good entry after them would be read from
  // the wrong place. The bad times are a 29 February outside a leap year, a second of 60 and a
  // time without an offset.
  const std::vector<Case> cases = {
      {"1", "entry 1 is not an object"},
      {"null", "entry 1 is not an object"},
      {"[]", "entry 1 is not an object"},
      {"[[{\"originalUrl\":\"u\"}],{}]", "entry 1 is not an object"},
      {one(url + "," + cachePath + "," + time), "entry 1 lacks one of its four members"},
      {one(url + "," + cachePath + "," + time + ",\"permanent\":\"no\""), "entry 1 has text as \"permanent\""},
      {one("\"originalUrl\":7," + cachePath + "," + time + "," + flag), "entry 1 has a number as \"originalUrl\""},
      {one(url + ",\"cachePath\":{\"a\":[1,{}]}," + time + "," + flag), "entry 1 has an object as \"cachePath\""},
      {one(url + ",\"cachePath\":[]," + time + "," + flag), "entry 1 has an array as \"cachePath\""},
      {one(url + "," + cachePath + "," + time + "," + flag + ",\"extra\":1"), "entry 1 has an unknown member"},
      {one(url + "," + url + "," + cachePath + "," + time + "," + flag),
       "entry 1 has the member \"originalUrl\" twice"},
      {one(url + "," + cachePath + ",\"lastAccessTime\":\"2023-02-29T00:00:00+00:00\"," + flag), "not a date-time"},
      {one(url + "," + cachePath + ",\"lastAccessTime\":\"2024-01-01T23:59:60+00:00\"," + flag), "not a date-time"},
      {one(url + "," + cachePath + ",\"lastAccessTime\":\"2024-01-01T00:00:00\"," + flag), "not a date-time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    fs::remove_all(folder);
    for (const auto& name : {before, after, bad}) WriteText(PathOf(name), name);
    const std::string index = "[" + good("first", before) + "," + c.entry + "," + good("last", after) + "]";
    WriteText(IndexPath(), index);
    log.Clear();

    auto list = Open(10);
    EXPECT_TRUE(log.HasWarning("Dropped an unreadable entry of the cache index " + IndexPath()));
    EXPECT_TRUE(log.HasWarning(c.reason));
    // Only an index that is unreadable as a whole counts as an error; a dropped entry stays a
    // warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(list->HasCachedFile("u"));
    EXPECT_EQ(ReadText(IndexPath()), index);  // read, not rewritten
    EXPECT_EQ(ReadText(PathOf(before)), before);
    EXPECT_EQ(ReadText(PathOf(after)), after);
    const auto saved = SavedEntries(*list);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].originalUrl, "first");
    EXPECT_EQ(saved[1].originalUrl, "last");
  }
}

TEST_F(LocalCacheListTest, AnIndexFullOfBadEntriesNamesTheFirstTenAndCountsTheRest) {
  std::string many = "[";
  for (int i = 0; i < 25; ++i) many += "null,";
  many.back() = ']';
  WriteText(IndexPath(), many);
  auto list = Open(10);
  // Entries 0 to 9 get a warning each and one more sums up the remaining 25 - 10 = 15, which makes
  // 11. The limit keeps a badly damaged index from flooding the log.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 11);
  EXPECT_TRUE(log.HasWarning("entry 9 is not an object"));
  EXPECT_FALSE(log.HasWarning("entry 10 "));
  EXPECT_TRUE(log.HasWarning("Dropped 15 more unreadable entries"));
}

TEST_F(LocalCacheListTest, OpeningTheFolderRemovesTemporaryFilesOfInterruptedWrites) {
  const std::string kept = CacheFileName::NewRandom();
  WriteText(PathOf(kept), "k");
  auto entry = fmt::format(
      "{{\"originalUrl\":\"k\",\"cachePath\":\"{}\",\"lastAccessTime\":\"2024-01-01T00:00:00+00:00\","
      "\"permanent\":false}}",
      PathOf(kept));
  // The files are dated back because a start spares temporary files recent enough to belong to a
  // write still under way.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const std::string& name :
       std::vector<std::string>{"cachedb.tmp-0123456789abcdef", "cachedb.tmp-4242-7", kept + ".tmp-00000000000000aa"}) {
    WriteText(PathOf(name), "half");
    fs::last_write_time(PathOf(name), old);
  }
  // With an index that cannot be read, the reconciliation does not run: the clean-up alone removes them.
  WriteText(IndexPath(), "[" + entry);
  auto damaged = Open(10);
  EXPECT_EQ(Names(), (std::set<std::string>{"cachedb", kept}));
  EXPECT_TRUE(log.HasInfo("Removed 3 temporary files of interrupted writes from " + folder));
}

TEST_F(LocalCacheListTest, AnIndexWithAByteOrderMarkOrOtherSpacingReadsAsWell) {
  const std::string file = CacheFileName::NewRandom();
  WriteText(PathOf(file), "x");
  // The text opens with the UTF-8 byte order mark, puts blanks around the colons and lists the
  // members in another order. Its time, 08:07:08.5 at +02:00, is 06:07:08.5 in universal time,
  // half a second after StartTicks.
  WriteText(IndexPath(),
            fmt::format("\xEF\xBB\xBF[\n  {{ \"permanent\" : true, \"lastAccessTime\" : "
                        "\"2024-03-05T08:07:08.5+02:00\", \"cachePath\" : \"{}\", \"originalUrl\" : \"u\" }}\n]\n",
                        PathOf(file)));
  auto list = Open(10);
  const auto saved = SavedEntries(*list);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].lastAccessTime.Ticks(), StartTicks + Second / 2);  // the same instant, in universal time
  EXPECT_TRUE(saved[0].permanent);
}

TEST_F(LocalCacheListTest, AFailedWriteIsReportedToTheCallerAndLeavesTheListUsable) {
  auto list = Open(10);
  Add(*list, "A", Bytes("a"));
  // Without the folder both kinds of write fail. The save throws directly, while the addition
  // returns a faulted task that throws when its result is asked for.
  fs::remove_all(folder);

  EXPECT_THROW(list->SaveDbFile(), fs::filesystem_error);
  auto failed = list->AddToCacheAsync("B", Bytes("b"), false);
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_THROW(failed.Result(), fs::filesystem_error);

  // Neither the index lock nor the list semaphore stayed taken.
  fs::create_directories(folder);
  // The failed addition must not leave an entry behind: with B already indexed, the repeated
  // addition would write no file.
  EXPECT_FALSE(list->HasCachedFile("B"));
  Add(*list, "B", Bytes("b"));
  list->SaveDbFile();
  // A is still counted although its file went with the folder, because a save writes the entries
  // it holds without looking for their files. A start is what drops such entries.
  EXPECT_EQ(Lumard::Cache::Data::LocalCacheIndexFile::Read(ReadText(IndexPath())).size(), 2u);
}

TEST_F(LocalCacheListTest, ASaveReplacesTheIndexWithoutLeavingTemporaryFiles) {
  auto list = Open(10);
  Add(*list, "A", Bytes("a"));
  list->SaveDbFile();
  Add(*list, "B", Bytes("b"));
  // The first save creates the index, whereas this one has an older index to replace.
  list->SaveDbFile();
  EXPECT_EQ(Names().size(), 3u);  // two cached files and the index
  EXPECT_EQ(Lumard::Cache::Data::LocalCacheIndexFile::Read(ReadText(IndexPath())).size(), 2u);
}

TEST_F(LocalCacheListTest, AUrlThatIsNotUtf8IsNotStoredOnDisk) {
  auto list = Open(10);
  // The byte C3 opens a two-byte UTF-8 sequence that has no second byte here, so the URL could not
  // be written as valid JSON text. The refusal is no failure for the caller: Add still expects a
  // task that completed successfully.
  Add(*list, "http://a/\xC3", Bytes("a"));
  EXPECT_TRUE(log.HasWarning("its URL is not valid UTF-8"));
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(list->HasCachedFile("http://a/\xC3"));
}

TEST_F(LocalCacheListTest, AnEvictedEntryWhoseFileIsBeingReadVanishesFromTheIndexAndItsFileAfterTheRead) {
  auto list = Open(1);
  Add(*list, "A", Bytes("a"));
  std::shared_ptr<AsyncSemaphore> reading;
  const std::string fileOfA = *list->GetCachedPath("A", reading);
  // Taking the only slot makes the deletion of A's file wait until the slot is given back.
  reading->Wait();  // a reader holds A

  Advance(Second);
  // Add expects completion within the call, so evicting A must not hold up the addition of B while
  // the reader is busy.
  Add(*list, "B", Bytes("b"));
  EXPECT_FALSE(list->HasCachedFile("A"));  // no longer handed out to new readers
  EXPECT_TRUE(fs::exists(fileOfA));
  player.Step(3);
  EXPECT_TRUE(fs::exists(fileOfA));

  // The old deletion is still pending at this point. It concerns only the old path, so the new
  // download needs a name of its own or it would be deleted along with the old file.
  Add(*list, "A", Bytes("a2"));  // a new download of A is indexed afresh, under a new name
  std::shared_ptr<AsyncSemaphore> second;
  EXPECT_NE(list->GetCachedPath("A", second), fileOfA);

  reading->Release();  // the deletion resumes at once on this thread
  EXPECT_FALSE(fs::exists(fileOfA));
  // The deletion took the released slot for itself and has to give it back, or the count would
  // stay at 0.
  EXPECT_EQ(reading->CurrentCount(), 1);
}

TEST(IsoDateTimeText, UniversalTimesAreWrittenWithTheShortestFractionAndTheZeroOffset) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  // With ten million ticks to the second, 1000000 ticks are .1 and a single tick needs all seven
  // digits, while a whole second has no fraction at all. The first and the largest tick values
  // mark the ends of the range, and one case falls on a leap day.
  for (const Case& c : {Case{0, "0001-01-01T00:00:00+00:00"}, Case{StartTicks, "2024-03-05T06:07:08+00:00"},
                        Case{StartTicks + 1000000, "2024-03-05T06:07:08.1+00:00"},
                        Case{StartTicks + 1, "2024-03-05T06:07:08.0000001+00:00"},
                        Case{StartTicks + 1230000, "2024-03-05T06:07:08.123+00:00"},
                        Case{3155378975999999999, "9999-12-31T23:59:59.9999999+00:00"},
                        Case{638448479990000000, "2024-02-29T23:59:59+00:00"}}) {
    EXPECT_EQ(IsoDateTimeText::Format(engine::DateTime(c.ticks, engine::DateTimeKind::Utc)), c.text);
    EXPECT_EQ(IsoDateTimeText::Parse(c.text), engine::DateTime(c.ticks)) << c.text;
  }
  // The real clock can give any fraction, so this round trip shows that no tick is lost outside
  // the chosen cases.
  const auto now = IsoDateTimeText::UtcNow();
  EXPECT_EQ(IsoDateTimeText::Parse(IsoDateTimeText::Format(now)), now);
}

TEST(IsoDateTimeText, OffsetsAreTurnedIntoUniversalTimeAndEverythingElseIsRefused) {
  EXPECT_EQ(IsoDateTimeText::Parse("2024-03-05T06:07:08Z"), engine::DateTime(StartTicks));
  // 08:37:08 less 2:30 is 06:07:08.
  EXPECT_EQ(IsoDateTimeText::Parse("2024-03-05T08:37:08+02:30"), engine::DateTime(StartTicks));
  // Adding 14 hours to 16:07:08 on the 4th gives 06:07:08 on the 5th, so the date moves too. Zeros
  // in the fraction are read even though Format leaves them out.
  EXPECT_EQ(IsoDateTimeText::Parse("2024-03-04T16:07:08.00-14:00"), engine::DateTime(StartTicks));
  // Fourteen hours is accepted as an offset above, while fifteen is refused here. Eight fraction
  // digits are finer than a tick. The last two texts are well formed, but their offsets push the
  // instant one minute before year 1 or past the end of year 9999.
  for (const char* bad : {"",
                          "2024-03-05",
                          "2024-03-05T06:07:08",
                          "2024-03-05t06:07:08Z",
                          "2024-03-05 06:07:08Z",
                          "2024-3-05T06:07:08Z",
                          "2023-02-29T00:00:00Z",
                          "2024-04-31T00:00:00Z",
                          "2024-13-01T00:00:00Z",
                          "0000-01-01T00:00:00Z",
                          "2024-03-05T24:00:00Z",
                          "2024-03-05T06:60:08Z",
                          "2024-03-05T06:07:60Z",
                          "2024-03-05T06:07:08.Z",
                          "2024-03-05T06:07:08.12345678Z",
                          "2024-03-05T06:07:08+15:00",
                          "2024-03-05T06:07:08+02:60",
                          "2024-03-05T06:07:08+0200",
                          "2024-03-05T06:07:08Z ",
                          "0001-01-01T00:00:00+00:01",
                          "9999-12-31T23:59:59-00:01"}) {
    EXPECT_EQ(IsoDateTimeText::Parse(bad), std::nullopt) << bad;
  }
}

TEST(CacheFileName, NewNamesAreDistinctVersionFourGuidsAndOnlyThatFormIsValid) {
  std::set<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = CacheFileName::NewRandom();
    ASSERT_TRUE(CacheFileName::IsValid(name)) << name;
    // In the 8-4-4-4-12 layout, index 14 holds the version digit and index 19 the variant digit,
    // which is 8, 9, a or b.
    EXPECT_EQ(name[14], '4');
    EXPECT_NE(std::string("89ab").find(name[19]), std::string::npos);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 1000u);
  // The string of plain digits has the right length of 36 but no hyphens. Others are one character
  // short or long, use capitals, an underscore or a g, or begin with a step to the parent folder.
  for (const char* bad : {"", "cachedb", "..", "0123456789abcdef0123456789abcdef0123",
                          "ABCDEF01-2345-4789-8bcd-ef0123456789", "abcdef01-2345-4789-8bcd-ef012345678",
                          "abcdef01-2345-4789-8bcd-ef01234567890", "abcdef01_2345-4789-8bcd-ef0123456789",
                          "../cdef01-2345-4789-8bcd-ef0123456789", "abcdef01-2345-4789-8bcd-ef012345678g"}) {
    EXPECT_FALSE(CacheFileName::IsValid(bad)) << bad;
  }
}

TEST(AsyncSemaphore, ASlotGivenBackGoesToTheLongestWaiterAndOverReleaseIsRefused) {
  engine::TestPlayer player;
  AsyncSemaphore semaphore(1, 1);
  auto first = semaphore.WaitAsync();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  auto second = semaphore.WaitAsync();
  auto third = semaphore.WaitAsync();
  EXPECT_FALSE(second.IsCompleted());
  semaphore.Release();  // on the main thread the waiter's task completes within the call
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_FALSE(third.IsCompleted());
  // The released slot passes straight to the waiter, so the count stays at 0 and a newcomer cannot
  // slip in ahead of the queue.
  EXPECT_EQ(semaphore.CurrentCount(), 0);
  semaphore.Release();
  EXPECT_TRUE(third.IsCompletedSuccessfully());
  semaphore.Release();
  EXPECT_EQ(semaphore.CurrentCount(), 1);
  // With no one waiting and the count at its maximum of 1, a further release throws and leaves the
  // count as it was.
  EXPECT_THROW(semaphore.Release(), engine::InvalidOperationException);
  EXPECT_EQ(semaphore.CurrentCount(), 1);

  // The initial count has to lie between 0 and the maximum, and the maximum has to be at least 1.
  EXPECT_THROW(AsyncSemaphore(2, 1), engine::ArgumentException);
  EXPECT_THROW(AsyncSemaphore(-1, 1), engine::ArgumentException);
  EXPECT_THROW(AsyncSemaphore(0, 0), engine::ArgumentException);
}

}  // namespace
}  // namespace cache_tests
