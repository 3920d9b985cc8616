#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/coding/ProgramJson.h"
#include "app/coding/ProgramSaver.h"
#include "app/coding/ProgramsLoader.h"
#include "app/foundation/storage/AppFiles.h"
#include "bench/MedianTime.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/prefs/SqlitePreferenceStore.h"

// Loading and saving a stored list of 100 programs of 50 blocks (about 1 MB of JSON), through the
// preference store as the coding screen does. Each figure is also given as a ratio to nlohmann's
// own parse (for a load) or dump (for a save) of the same text, timed in the same run: what the
// records, the lenient reader and the store add on top of the JSON library.

namespace {

using namespace quor;
using Clock = std::chrono::steady_clock;

ProgramData MakeProgram(int n) {
  ProgramData program;
  program.Name = "Program " + std::to_string(n);
  for (int c = 0; c < 50; ++c) {
    auto block = std::make_shared<BlockData>();
    block->Id(BlockData::NewId());
    block->Type(static_cast<BlockType>(c % 16));
    block->MovementType(static_cast<MovementType>(c % 5));
    block->ActionId(c % 3 ? std::optional<std::string>("LeftHook") : std::nullopt);
    block->Duration(0.1f * static_cast<float>(c % 30 + 1));
    block->Column(c);
    block->Row(0);
    auto column = std::make_shared<ColumnData>();
    column->blocks.push_back(block);
    program.Columns.push_back(column);
  }
  return program;
}

// A context with a preference store on a temporary file holding the 100 programs.
struct StoredList {
  StoredList() : player(0.02) {
    dir = std::filesystem::temp_directory_path() / ("quor-program-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    platform::Services::Register<platform::IAppFolders>(std::make_shared<platform::TemporaryAppFolders>());
    platform::Services::Register<platform::IPreferenceStore>(
        std::make_shared<platform::SqlitePreferenceStore>(dir / "prefs.sqlite"));
    ProgramJson::Json array = ProgramJson::Json::array();
    for (int n = 0; n < 100; ++n) {
      programs.push_back(MakeProgram(n));
      array.push_back(ProgramJson::ToJson(programs.back()));
    }
    text = array.dump();
    AppFiles::Preferences().SetString(ProgramsLoader::PROGRAM_KEY, text);
  }
  ~StoredList() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  engine::TestPlayer player;
  std::filesystem::path dir;
  std::vector<ProgramData> programs;
  std::string text;
};

using bench::MedianTime;

void LoadProgramList(benchmark::State& state) {
  StoredList list;
  const double anchor = MedianTime([&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(list.text)); });
  auto begin = Clock::now();
  for (auto _ : state) {
    auto programs = ProgramsLoader::Instance().Load();
    benchmark::DoNotOptimize(programs.data());
  }
  const double mean =
      std::chrono::duration<double>(Clock::now() - begin).count() / static_cast<double>(state.iterations());
  state.counters["text_bytes"] = static_cast<double>(list.text.size());
  state.counters["ratio_to_nlohmann_parse"] = mean / anchor;
}
BENCHMARK(LoadProgramList)->Unit(benchmark::kMillisecond);

void SaveProgramList(benchmark::State& state) {
  StoredList list;
  const ProgramJson::Json parsed = ProgramJson::Json::parse(list.text);
  const double anchor = MedianTime([&] { benchmark::DoNotOptimize(parsed.dump()); });
  // Saving the last program again: a full read, a replacement in place and a full write.
  const ProgramData& last = list.programs.back();
  auto begin = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ProgramSaver::Instance().Save(last));
  const double mean =
      std::chrono::duration<double>(Clock::now() - begin).count() / static_cast<double>(state.iterations());
  state.counters["ratio_to_nlohmann_dump"] = mean / anchor;
}
BENCHMARK(SaveProgramList)->Unit(benchmark::kMillisecond);

// The codec alone, without the store: the records from the text, and the text from the records.
void DecodeProgramList(benchmark::State& state) {
  StoredList list;
  const double anchor = MedianTime([&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(list.text)); });
  auto begin = Clock::now();
  for (auto _ : state) {
    std::vector<ProgramData> programs;
    for (const auto& element : ProgramJson::Parse(list.text)) programs.push_back(*ProgramJson::FromJson(element));
    benchmark::DoNotOptimize(programs.data());
  }
  const double mean =
      std::chrono::duration<double>(Clock::now() - begin).count() / static_cast<double>(state.iterations());
  state.counters["ratio_to_nlohmann_parse"] = mean / anchor;
}
BENCHMARK(DecodeProgramList)->Unit(benchmark::kMillisecond);

void EncodeProgramList(benchmark::State& state) {
  StoredList list;
  const ProgramJson::Json parsed = ProgramJson::Json::parse(list.text);
  const double anchor = MedianTime([&] { benchmark::DoNotOptimize(parsed.dump()); });
  auto begin = Clock::now();
  for (auto _ : state) {
    ProgramJson::Json array = ProgramJson::Json::array();
    for (const auto& program : list.programs) array.push_back(ProgramJson::ToJson(program));
    benchmark::DoNotOptimize(ProgramJson::Dump(array));
  }
  const double mean =
      std::chrono::duration<double>(Clock::now() - begin).count() / static_cast<double>(state.iterations());
  state.counters["ratio_to_nlohmann_dump"] = mean / anchor;
}
BENCHMARK(EncodeProgramList)->Unit(benchmark::kMillisecond);

}  // namespace
