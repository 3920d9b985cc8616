#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/Profile.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/prefs/SqlitePreferenceStore.h"

// What one counted event and one preference write cost: a count rewrites the signed-in profile's
// progress file through a temporary file with a sync to disk, a preference write commits one SQLite
// transaction with a full sync. Counted against tables of 23 counters (every key the features record)
// and of 1000.
//
// Anchors, measured in the same run on the same disk: for a count, the durable replacement of a file
// of the same bytes through engine::AtomicFile alone (what the counter adds is building the text);
// for preferences, a bare SQLite upsert and look-up with the store's journal and sync settings
// (what the store adds is its checks, its type column and its statement reuse).

namespace {

// A signed-in profile with `counters` counters, on folders of its own.
struct SignedIn {
  explicit SignedIn(int counters) {
    platform::Services::Register<platform::IAppFolders>(folders);
    platform::Services::Register<platform::IPreferenceStore>(std::make_shared<platform::SqlitePreferenceStore>(
        folders->DataFolder() / platform::SqlitePreferenceStore::FileName));
    engine::SceneList scenes;
    scenes.Add("home", [this](const engine::Scene&) {
      auto& o = engine::CreateObject("Managers");
      profiles = &o.AddComponent<quor::ProfileManager>();
      strings = &o.AddComponent<quor::AchievementStringsManager>();
      o.AddComponent<quor::AchievementManager>();
    });
    player.Boot(std::move(scenes));
    player.Step();
    auto profile = std::make_shared<quor::Profile>("Bench", "1");
    profile->Id("1");
    profiles->SaveProfile(profile);
    profiles->LoadProfile("1");
    for (int i = 0; i < counters; ++i) strings->AddString("Bench_Counter_" + std::to_string(i), 1);
  }
  engine::TestPlayer player;
  std::shared_ptr<platform::TemporaryAppFolders> folders = std::make_shared<platform::TemporaryAppFolders>();
  quor::ProfileManager* profiles = nullptr;
  quor::AchievementStringsManager* strings = nullptr;
};

void BM_CountIncrement(benchmark::State& state) {
  SignedIn run(static_cast<int>(state.range(0)));
  const std::vector<std::string> words{"Coding", "Block", "Move"};
  for (auto _ : state) quor::AchievementStringsFactory::SaveStringIncremental(words);
  benchmark::DoNotOptimize(run.strings->GetStringValue("Coding_Block_Move"));
}
BENCHMARK(BM_CountIncrement)->Arg(23)->Arg(1000)->Unit(benchmark::kMicrosecond);

void AnchorDurableReplace(benchmark::State& state) {
  SignedIn run(static_cast<int>(state.range(0)));
  quor::AchievementStringsFactory::SaveStringIncremental({"Coding", "Block", "Move"});
  const auto file = quor::AchievementStringsManager::FileOf("1");
  const std::string text = quor::AppFiles::ReadIfExists(file, 1u << 24).value_or("");
  for (auto _ : state) engine::AtomicFile::Write(file, text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(AnchorDurableReplace)->Arg(23)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PreferenceWrite(benchmark::State& state) {
  SignedIn run(0);
  platform::IPreferenceStore& prefs = quor::AppFiles::Preferences();
  int n = 0;
  for (auto _ : state) prefs.SetInt("rightArmOffset", ++n);
  benchmark::DoNotOptimize(prefs.GetInt("rightArmOffset"));
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceRead(benchmark::State& state) {
  SignedIn run(0);
  platform::IPreferenceStore& prefs = quor::AppFiles::Preferences();
  prefs.SetString("ProfileId", "1700000000");
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("ProfileId"));
}
BENCHMARK(BM_PreferenceRead)->Unit(benchmark::kMicrosecond);

// A bare database with the store's settings and one table of keys and values.
struct BareDatabase {
  BareDatabase() {
    const std::string path = (folders.DataFolder() / "bare.sqlite").string();
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
  }
  ~BareDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  BareDatabase(const BareDatabase&) = delete;
  BareDatabase& operator=(const BareDatabase&) = delete;

  platform::TemporaryAppFolders folders;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
};

void AnchorBareSqliteWrite(benchmark::State& state) {
  BareDatabase bare;
  int n = 0;
  for (auto _ : state) {
    sqlite3_bind_text(bare.upsert, 1, "rightArmOffset", -1, SQLITE_STATIC);
    sqlite3_bind_int(bare.upsert, 2, ++n);
    sqlite3_step(bare.upsert);
    sqlite3_reset(bare.upsert);
  }
}
BENCHMARK(AnchorBareSqliteWrite)->Unit(benchmark::kMicrosecond);

void AnchorBareSqliteRead(benchmark::State& state) {
  BareDatabase bare;
  sqlite3_bind_text(bare.upsert, 1, "ProfileId", -1, SQLITE_STATIC);
  sqlite3_bind_text(bare.upsert, 2, "1700000000", -1, SQLITE_STATIC);
  sqlite3_step(bare.upsert);
  sqlite3_reset(bare.upsert);
  for (auto _ : state) {
    sqlite3_bind_text(bare.select, 1, "ProfileId", -1, SQLITE_STATIC);
    if (sqlite3_step(bare.select) == SQLITE_ROW)
      benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(bare.select, 0))));
    sqlite3_reset(bare.select);
  }
}
BENCHMARK(AnchorBareSqliteRead)->Unit(benchmark::kMicrosecond);

}  // namespace
