/*
 * Moves the dance scene through its steps and keeps what they share: the chosen track, the
 * catalogue and the loaded textures. Step behaviours register themselves by step. GoNext and
 * GoBack ask the current behaviour for consent, then GoToStep swaps behaviours and announces the
 * change, which views follow. Running off either end of the walk leads to GoHome, which clears the
 * temporary videos and loads the home scene.
 */
#include "app/dance/DanceManagerV2.h"

#include <filesystem>

#include "app/dance/TutorialManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/foundation/screen/GameManager.h"
#include "app/foundation/storage/MediaFolder.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/WhiteSpace.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace quor {

namespace fs = std::filesystem;

namespace {

// The names are indexed by the enum's value, so their order must follow DanceStep exactly.
const char* StepName(DanceManagerV2::DanceStep step) {
  static const char* names[] = {"Intro",       "MusicSelection", "RecordAction", "CutAction",
                                "RecordRobot", "EditVideo",      "End",          "Exiting"};
  return names[static_cast<int>(step)];
}

}  // namespace

// Copies the settings only: the current step, registered behaviours and cached textures stay this
// object's own. The source must be a DanceManagerV2, as the cast does not check it.
void DanceManagerV2::CopyEditorFields(const engine::Component& source) {
  BindableSingleton::CopyEditorFields(source);
  fields = static_cast<const DanceManagerV2&>(source).fields;
}

void DanceManagerV2::CurrentAudioClip(std::shared_ptr<AudioClipAsset> clip) {
  if (clip == currentAudioClip_) return;
  // The old id is copied first, because replacing the pointer may free the old track.
  std::string oldId = currentAudioClip_ ? currentAudioClip_->Id : std::string();
  currentAudioClip_ = std::move(clip);
  std::string newId = currentAudioClip_ ? currentAudioClip_->Id : std::string();
  // Views see the chosen track by its catalogue id.
  OnPropertyChanged(oldId, newId, "CurrentAudioClip");
}

void DanceManagerV2::OnStart() { engine::Forget(StartAsync()); }

engine::Task<void> DanceManagerV2::StartAsync() {
  ClearTempVideos();
  // Intro is set up a frame later, so a behaviour registered in the meantime is still found.
  // RegisterStep itself sets nothing up.
  co_await engine::NextFrame();
  GoToStep(DanceStep::Intro);
}

// The map holds plain pointers and does not own them, so a behaviour must outlive its use by the
// manager.
void DanceManagerV2::RegisterStep(DanceStep step, IDanceStepBehaviour* behaviour) {
  if (behaviours_.contains(step)) {
    engine::Log::Warning("Handler already registered for step: {}", StepName(step));
    return;
  }
  behaviours_[step] = behaviour;
}

IDanceStepBehaviour* DanceManagerV2::GetStepBehaviour(DanceStep step) const {
  auto found = behaviours_.find(step);
  return found == behaviours_.end() ? nullptr : found->second;
}

std::optional<DanceManagerV2::DanceStep> DanceManagerV2::GetStep(int delta) const {
  int next = static_cast<int>(currentStep_) + delta;
  // Exiting lies beyond the walk: End plus 1 gives 7 and Intro minus 1 gives -1, both without a
  // step, and the callers then go home.
  if (next < 0 || next > static_cast<int>(DanceStep::End)) return std::nullopt;
  return static_cast<DanceStep>(next);
}

// No consent is asked here; that is the work of GoNextAsync and GoBackAsync. A step without a
// behaviour still becomes current.
void DanceManagerV2::GoToStep(DanceStep step) {
  IDanceStepBehaviour* current = GetStepBehaviour(currentStep_);
  IDanceStepBehaviour* next = GetStepBehaviour(step);
  if (current) current->Close();
  if (next) next->Setup();
  DanceStep old = currentStep_;
  currentStep_ = step;
  // The notification comes after the assignment, because a listener such as DanceStepScreens reads
  // CurrentStep back. During Close and Setup, CurrentStep still gives the old step.
  OnPropertyChanged(static_cast<int>(old), static_cast<int>(step), "CurrentStep");
  if (step == DanceStep::End) AchievementStringsFactory::SaveStringIncremental({"Dance", "Saved"});
}

void DanceManagerV2::GoNext() { engine::Forget(GoNextAsync()); }

engine::Task<void> DanceManagerV2::GoNextAsync() {
  // A step without a behaviour counts as consenting. The target is worked out after the wait, from
  // the step that is current by then.
  if (IDanceStepBehaviour* behaviour = GetStepBehaviour(currentStep_)) {
    bool consent = co_await behaviour->GoNext();
    if (!consent) co_return;
  }
  if (auto next = GetStep(+1))
    GoToStep(*next);
  else
    GoHome();
}

void DanceManagerV2::GoBack() { engine::Forget(GoBackAsync()); }

engine::Task<void> DanceManagerV2::GoBackAsync() {
  // An open tutorial takes the press before the steps do. With a video open, the first press
  // closes the video, the second the page, and the third asks the step to go back.
  if (TutorialManager* tutorial = fields.tutorialManager.Get(); tutorial && tutorial->IsTutorialPage()) {
    if (tutorial->IsMediaOpen())
      co_await tutorial->StopAsync();
    else
      tutorial->IsTutorialPage(false);
    co_return;
  }
  if (IDanceStepBehaviour* behaviour = GetStepBehaviour(currentStep_)) {
    bool consent = co_await behaviour->GoBack();
    if (!consent) co_return;
  }
  if (auto previous = GetStep(-1))
    GoToStep(*previous);
  else
    GoHome();
}

void DanceManagerV2::GoHome() { engine::Forget(GoHomeAsync()); }

engine::Task<void> DanceManagerV2::GoHomeAsync() {
  ClearTempVideos();
  // Leaving asks for no consent, but the current behaviour still gets its Close.
  GoToStep(DanceStep::Exiting);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(0);
  if (!load) co_return;
  // The home scene loads in the background but is held back until the wait, the screen turn and
  // the robot's rest pose are done; the last line lets it appear.
  load->AllowSceneActivation(false);
  co_await engine::WaitForSeconds(kHomeWaitSeconds);
  co_await GameManager::SetScreenOrientationAsync(false, true);
  if (IQuorControl* control = QuorControlManager::FindControlFor("DanceManagerV2")) control->SetRestPose(true);
  load->AllowSceneActivation(true);
}

std::string DanceManagerV2::DancePath() const { return MediaFolder::PathOf(fields.videoTempFolder).string(); }

void DanceManagerV2::ClearTempVideos() { MediaFolder::DeleteFiles(fields.videoTempFolder, "dance"); }

void DanceManagerV2::OpenInfo() {
  if (BindablePopupManager* popup = fields.popupManager.Get())
    engine::Forget(popup->ShowPopupAsync("dance.title", "", "popup.dance.info.text", "popup.button.ok", ""));
}

// The pointer leads into this manager's own fields, so it must not be kept beyond the manager. A
// value outside the enum gives null.
const DanceManagerV2::Catalogue* DanceManagerV2::GetVideoFiltersOfType(VideoFilterTypeEnum type) const {
  switch (type) {
    case VideoFilterTypeEnum::VideoFilters: return &fields.VideoFilters;
    case VideoFilterTypeEnum::Backgrounds: return &fields.Backgrounds;
    case VideoFilterTypeEnum::Stickers: return &fields.Stickers;
    case VideoFilterTypeEnum::FaceFilters: return &fields.FaceFilters;
    case VideoFilterTypeEnum::Texts: return &fields.Texts;
    case VideoFilterTypeEnum::AudioClips: return &fields.AudioClips;
  }
  return nullptr;
}

std::shared_ptr<VideoFilterAsset> DanceManagerV2::GetFilter(const Catalogue& list, const std::string& id) {
  if (list.empty()) return nullptr;
  for (const auto& item : list)
    if (item && item->Id == id) return item;
  return list.front();
}

std::shared_ptr<engine::Texture> DanceManagerV2::GetCachedTexture(const std::string& fileName) {
  auto found = loadedTextures_.find(fileName);
  // An empty entry counts as a miss, so a file that could not be read is tried again on the next
  // call, for instance once it has been written.
  if (found == loadedTextures_.end() || !found->second) {
    auto texture = LoadTexture(fileName);
    loadedTextures_[fileName] = texture;
    return texture;
  }
  return found->second;
}

// Reads the file afresh and leaves the cache alone. A missing file and one that cannot be decoded
// both give null.
std::shared_ptr<engine::Texture> DanceManagerV2::LoadTexture(const std::string& fileName) {
  std::error_code error;
  std::shared_ptr<engine::Texture> texture;
  if (fs::is_regular_file(fileName, error)) {
    engine::Log::Info("LoadTexture from file: {}", fileName);
    try {
      texture = engine::ImageCodec::Load(fileName);
    } catch (const std::exception&) {
      texture = nullptr;
    }
  }
  if (!texture) engine::Log::Info("LoadTexture: {} not found", fileName);
  return texture;
}

// Needed after a file is rewritten under the same name, or GetCachedTexture keeps returning the
// old picture. Holders of the old texture keep it alive through their own pointers.
void DanceManagerV2::InvalidateCachedTexture(const std::string& fileName) {
  if (engine::WhiteSpace::IsBlank(fileName)) return;
  loadedTextures_.erase(fileName);
}

void DanceManagerV2::Describe(engine::PropertyTableBuilder<DanceManagerV2>& table) {
  table.Base<Lumard::Binding::BindableSingleton<DanceManagerV2>>();
  // The step is exposed as a number, the same form that GoToStep puts in its notification.
  table.Add("CurrentStep", [](const DanceManagerV2& m) { return engine::Value(static_cast<int>(m.CurrentStep())); });
  table.Add("CurrentAudioClip", [](const DanceManagerV2& m) {
    return engine::Value(m.CurrentAudioClip() ? m.CurrentAudioClip()->Id : std::string());
  });
  table.Add("IsTPosePopupShowing", &DanceManagerV2::IsTPosePopupShowing);
}

}  // namespace quor
