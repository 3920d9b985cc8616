#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dance/IDanceStepBehaviour.h"
#include "app/dance/TakeStatusData.h"
#include "app/dance/TutorialManager.h"
#include "app/dance/VideoMerger.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/dance/VideoFilterAsset.h"
#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/RecordingResult.h"
#include "engine/async/Task.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Ref.h"

namespace quor {

// The dance scene's manager: the fixed walk of steps with the hand-off data one step leaves for the
// next, the catalogue of filters, backgrounds, stickers, texts, face filters and music, a cache of
// textures read from image files, and the size and frame rate of the finished video.
class DanceManagerV2 : public Lumard::Binding::BindableSingleton<DanceManagerV2> {
 public:
  enum class DanceStep { Intro = 0, MusicSelection, RecordAction, CutAction, RecordRobot, EditVideo, End, Exiting };
  enum class VideoFilterTypeEnum { VideoFilters = 0, Backgrounds, Stickers, FaceFilters, Texts, AudioClips };
  using Catalogue = std::vector<std::shared_ptr<VideoFilterAsset>>;

  // The name under which the trimmed robot action of a dance is stored (a temporary action).
  static constexpr const char* TempDanceActionName = "!\xC2\xA3$%&__[]__dance";
  static constexpr float kHomeWaitSeconds = 0.5f;

  struct Fields {
    engine::Ref<VideoMerger> videoMerger;
    std::string videoTempFolder = "Dance";
    engine::Ref<BindablePopupManager> popupManager;
    engine::Ref<TutorialManager> tutorialManager;
    Catalogue VideoFilters, Backgrounds, Stickers, Texts, FaceFilters, AudioClips;
    int VideoWidth = 456;
    int VideoHeight = 404;
    int VideoFps = 30;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override;

  // Hand-off data between the steps.
  RecordingResult userRecordingResult;
  TakeStatusData userRecordingStatusData;
  std::string robotRecordingVideo;
  float robotRecordingStartOffset = 0;
  float robotRecordingTargetDuration = 0;
  TakeStatusData mergedVideoStatusData;

  DanceStep CurrentStep() const { return currentStep_; }
  std::shared_ptr<AudioClipAsset> CurrentAudioClip() const { return currentAudioClip_; }
  void CurrentAudioClip(std::shared_ptr<AudioClipAsset> clip);
  bool IsTPosePopupShowing() const { return isTPosePopupShowing_; }
  void IsTPosePopupShowing(bool value) { SetProperty(isTPosePopupShowing_, value, "IsTPosePopupShowing"); }

  // Stores the behaviour of a step; a second one for the same step is refused with a warning.
  void RegisterStep(DanceStep step, IDanceStepBehaviour* behaviour);
  // Starts the move forward (after the step's consent) and returns at once.
  void GoNext();
  // Starts the move backward (the tutorial page first) and returns at once.
  void GoBack();
  // Leaves the scene for the home scene, with the robot at rest and the screen in landscape.
  void GoHome();
  // Closes the current step's behaviour, sets up the new one, then makes it current.
  void GoToStep(DanceStep step);
  // The step `delta` away from the current one, or nothing outside Intro to End.
  std::optional<DanceStep> GetStep(int delta) const;
  IDanceStepBehaviour* GetStepBehaviour(DanceStep step) const;
  // Deletes every file directly in the dance folder; refuses a folder setting that is blank,
  // absolute or climbs out of the data folder.
  void ClearTempVideos();
  // Shows the information popup without waiting for its answer.
  void OpenInfo();

  // The data folder joined with videoTempFolder.
  std::string DancePath() const;

  const Catalogue* GetVideoFiltersOfType(VideoFilterTypeEnum type) const;
  std::shared_ptr<VideoFilterAsset> GetVideoFilter(const std::string& id) const {
    return GetFilter(fields.VideoFilters, id);
  }
  std::shared_ptr<VideoFilterAsset> GetBackground(const std::string& id) const {
    return GetFilter(fields.Backgrounds, id);
  }
  std::shared_ptr<VideoFilterAsset> GetSticker(const std::string& id) const { return GetFilter(fields.Stickers, id); }
  std::shared_ptr<VideoFilterAsset> GetText(const std::string& id) const { return GetFilter(fields.Texts, id); }
  std::shared_ptr<VideoFilterAsset> GetAudioClip(const std::string& id) const {
    return GetFilter(fields.AudioClips, id);
  }
  std::shared_ptr<VideoFilterAsset> GetFaceFilter(const std::string& id) const {
    return GetFilter(fields.FaceFilters, id);
  }
  // The first item with this id; the list's first item when none has it; nothing for an empty list.
  static std::shared_ptr<VideoFilterAsset> GetFilter(const Catalogue& list, const std::string& id);

  // The cached texture of an image file, read and decoded on first use (nothing when it cannot be).
  std::shared_ptr<engine::Texture> GetCachedTexture(const std::string& fileName);
  std::shared_ptr<engine::Texture> LoadTexture(const std::string& fileName);
  void InvalidateCachedTexture(const std::string& fileName);

  ENGINE_DESCRIBED(DanceManagerV2)

 protected:
  void OnStart() override;

 private:
  engine::Task<void> StartAsync();
  engine::Task<void> GoNextAsync();
  engine::Task<void> GoBackAsync();
  engine::Task<void> GoHomeAsync();

  DanceStep currentStep_ = DanceStep::Intro;
  std::map<DanceStep, IDanceStepBehaviour*> behaviours_;
  std::shared_ptr<AudioClipAsset> currentAudioClip_;
  bool isTPosePopupShowing_ = true;
  std::map<std::string, std::shared_ptr<engine::Texture>> loadedTextures_;
};

}  // namespace quor
