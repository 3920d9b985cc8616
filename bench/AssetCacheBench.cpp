// A memory-cache hit and a disk-cache hit of a 100 KB image, beside a plain map look-up and a plain
// file read of the same bytes; compare the pairs as ratios within one run.
#include <benchmark/benchmark.h>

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
  std::vector<std::uint8_t> px(160 * 160 * 4);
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
  std::shared_ptr<engine::Texture> Get() {
    auto task = cache->GetAssetAsync(url);
    player.RunUntil([&] { return task.IsCompleted(); }, 10.0);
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

void PlainFileReadAndDecode(benchmark::State& state) {
  const auto png = HundredKilobytePng();
  const auto path =
      std::filesystem::temp_directory_path() / ("quor-bench-" + Lumard::Cache::Data::CacheFileName::NewRandom());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ImageCodec::Load(path));
  std::filesystem::remove(path);
}
BENCHMARK(PlainFileReadAndDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
