#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dance/DanceManagerV2.h"
#include "app/dance/VideoMerger.h"
#include "engine/async/Task.h"
#include "engine/testing/TestPlayer.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/gallery/AlbumGallery.h"
#include "platform/gallery/IShareSheet.h"
#include "support/LogWatcher.h"

namespace dance_testing {

// A share sheet that keeps what it was given and answers Shared.
class RecordingShareSheet final : public platform::IShareSheet {
 public:
  struct Shared {
    std::string file, subject, text;
  };
  void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             ShareDone done) override;
  std::vector<Shared> shared;
};

// A gallery that answers every save with a refusal.
class RefusingGallery final : public platform::IGallery {
 public:
  void SaveVideoToGallery(const std::filesystem::path& source, const std::string& album, const std::string& fileName,
                          SaveDone done) override;
};

// The dance manager with the shipped catalogue and the editing chain with the scene's templates, on
// the test's folders (the source tree's assets), an album gallery in the test's pictures folder and
// a recording share sheet. Test clips are made once per run with ffmpeg's own sources.
class DanceChain : public ::testing::Test {
 protected:
  DanceChain();
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // Two-second testsrc-and-sine clips: wider (320x240) and narrower (120x240) than 9:16.
  static std::string WideClip();
  static std::string NarrowClip();

  // Runs frames until the task ends (a watchdog of `seconds` of wall time) and yields its result.
  template <class T>
  T Await(const engine::Task<T>& task, double seconds = 60.0) {
    EXPECT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }, seconds)) << "the task did not end";
    return task.Result();
  }
  void Await(const engine::Task<void>& task, double seconds = 60.0) {
    EXPECT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }, seconds)) << "the task did not end";
    task.Result();
  }

  quor::TakeStatusData Take(const std::string& video, double totalMs, float start, float end) const;
  std::filesystem::path Album() const { return folders->Root() / "Pictures" / "Quor"; }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TemporaryAppFolders> folders;
  std::shared_ptr<RecordingShareSheet> share = std::make_shared<RecordingShareSheet>();
  quor::DanceManagerV2* manager = nullptr;
  quor::VideoMerger* merger = nullptr;
};

}  // namespace dance_testing
