#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/Profile.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/prefs/SqlitePreferenceStore.h"

// What one counted event and one preference write cost: a count rewrites the signed-in profile's
// progress file through a temporary file with a sync to disk, a preference write commits one SQLite
// transaction with a full sync. Counted against tables of 23 counters (every key the features record)
// and of 1000.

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

}  // namespace
