// A memory-cache hit and a disk-cache hit of a 100 KB image, beside a plain map look-up and a plain
// file read of the same bytes (and the read with the decode a cached picture needs too); compare the
// pairs as ratios within one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/cache/AssetCacheTexture2D.h"
#include "app/foundation/cache/CacheFileName.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"

namespace {

// A picture whose PNG is about 100 KB: noise does not compress.
std::vector<std::uint8_t> HundredKilobytePng() {
  std::vector<std::uint8_t> px(std::size_t{160} * 160 * 4);
  std::uint32_t state = 12345;
  for (auto& b : px) b = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
  return engine::ImageCodec::EncodePng(*engine::Texture::Create(160, 160, px));
}

struct Setup {
  engine::TestPlayer player;
  std::shared_ptr<platform::TemporaryAppFolders> folders = std::make_shared<platform::TemporaryAppFolders>();
  std::shared_ptr<Lumard::Cache::Caches::AssetCacheTexture2D> cache =
      std::make_shared<Lumard::Cache::Caches::AssetCacheTexture2D>();
  std::vector<std::uint8_t> png = HundredKilobytePng();
  std::string url = "https://example.org/picture.png";
  Setup() {
    platform::Services::Register<platform::IAppFolders>(folders);
    cache->Initialize(10, 10);
    cache->LocalCache()->AddToCacheAsync(url, png, false);
  }
  // Steps frames, without the test player's pause between them, until the get completes (the read
  // on the worker is posted back to a frame's phase 5), so the figure is the work and not the wait.
  std::shared_ptr<engine::Texture> Get() {
    auto task = cache->GetAssetAsync(url);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) player.Step();
    return task.Result();
  }
};

void MemoryCacheHit(benchmark::State& state) {
  Setup s;
  s.Get();
  for (auto _ : state) benchmark::DoNotOptimize(s.cache->GetAssetAsync(s.url).Result());
}
BENCHMARK(MemoryCacheHit);

void PlainMapLookUp(benchmark::State& state) {
  std::map<std::string, std::shared_ptr<engine::Texture>> map;
  const std::string url = "https://example.org/picture.png";
  map[url] = engine::Texture::Filled(160, 160, engine::Color::Red());
  for (auto _ : state) benchmark::DoNotOptimize(map.find(url)->second);
}
BENCHMARK(PlainMapLookUp);

void DiskCacheHit(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Get());
    s.cache->UnloadAll();  // the next get reads the file again
  }
}
BENCHMARK(DiskCacheHit)->Unit(benchmark::kMicrosecond);

// The picture's file, written once for the plain reads.
struct PlainFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quor-bench-" + Lumard::Cache::Data::CacheFileName::NewRandom());
  std::vector<std::uint8_t> png = HundredKilobytePng();
  PlainFile() {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  ~PlainFile() { std::filesystem::remove(path); }
};

void PlainFileRead(benchmark::State& state) {
  PlainFile file;
  std::vector<char> bytes(file.png.size());
  for (auto _ : state) {
    std::ifstream in(file.path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(PlainFileRead)->Unit(benchmark::kMicrosecond);

void PlainFileReadAndDecode(benchmark::State& state) {
  PlainFile file;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ImageCodec::Load(file.path));
}
BENCHMARK(PlainFileReadAndDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
