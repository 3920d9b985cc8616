#include "DanceChainFixture.h"

#include <cstdlib>

#include "app/scenes/DanceScene.h"
#include "engine/scene/World.h"
#include "platform/MainThread.h"
#include "platform/Services.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/process/ChildProcess.h"

namespace dance_testing {

namespace fs = std::filesystem;

namespace {

fs::path& ClipFolder() {
  static fs::path folder;
  return folder;
}

void MakeClip(const fs::path& path, const char* size) {
  auto child = platform::ChildProcess::Start({"ffmpeg",
                                              "-nostdin",
                                              "-y",
                                              "-loglevel",
                                              "error",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              std::string("testsrc=size=") + size + ":rate=30:duration=2",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              "sine=f=440:duration=2",
                                              "-c:v",
                                              "libx264",
                                              "-preset",
                                              "ultrafast",
                                              "-pix_fmt",
                                              "yuv420p",
                                              "-c:a",
                                              "aac",
                                              "-shortest",
                                              path.string()});
  ASSERT_TRUE(child->Wait(60.0));
  ASSERT_EQ(child->ExitCode(), 0) << path;
}

}  // namespace

void RecordingShareSheet::Share(const fs::path& file, const std::string& subject, const std::string& text,
                                ShareDone done) {
  shared.push_back({file.string(), subject, text});
  platform::RunLater(0, [done = std::move(done)] { done(platform::ShareResult::Shared, "test"); });
}

void RefusingGallery::SaveVideoToGallery(const fs::path&, const std::string&, const std::string&, SaveDone done) {
  platform::RunLater(0, [done = std::move(done)] { done(false, ""); });
}

void DanceChain::SetUpTestSuite() {
  char pattern[] = "/tmp/dance-clips-XXXXXX";
  ClipFolder() = mkdtemp(pattern);
  MakeClip(WideClip(), "320x240");
  MakeClip(NarrowClip(), "120x240");
}

void DanceChain::TearDownTestSuite() {
  std::error_code ignored;
  fs::remove_all(ClipFolder(), ignored);
}

std::string DanceChain::WideClip() { return (ClipFolder() / "wide.mp4").string(); }
std::string DanceChain::NarrowClip() { return (ClipFolder() / "narrow.mp4").string(); }

DanceChain::DanceChain()
    : folders(std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets())) {
  platform::Services::Register<platform::IAppFolders>(folders);
  platform::Services::Register<platform::IGallery>(
      std::make_shared<platform::AlbumGallery>(folders->Root() / "Pictures"));
  platform::Services::Register<platform::IShareSheet>(share);
  manager = &engine::CreateObject("Dance").AddComponent<quor::DanceManagerV2>(
      [](quor::DanceManagerV2& m) { quor::FillDanceCatalogue(m.fields); });
  merger = &quor::BuildVideoMerger();
  player.Step();
}

quor::TakeStatusData DanceChain::Take(const std::string& video, double totalMs, float start, float end) const {
  quor::TakeStatusData take;
  take.Id = "Dance";
  take.Video = std::make_shared<quor::RecordedVideoStatusData>();
  take.Video->VideoPath = video;
  take.Video->TotalDurationMs = totalMs;
  take.Video->SelectionStart = start;
  take.Video->SelectionEnd = end;
  return take;
}

}  // namespace dance_testing
