/*
 * Opens and closes the popup that edits a block's parameters, and dims the rest of the editor
 * meanwhile. OpenPopup picks the template for the record's kind, dims the other blocks, bars and
 * all spawners, and awaits the popup's first toggle; ClosePopup awaits the second, restores the
 * looks and destroys the popup. The background takes hits only once the popup is fully open, and
 * isAnimating_ turns away calls made during either transition.
 */
#include "app/coding/editor/params/DetailPopupController.h"

#include <algorithm>

#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/drag/SpawnersHolder.h"
#include "app/foundation/audio/AudioSFXManager.h"
#include "engine/core/Log.h"

namespace quor {

namespace {
void Sound(AudioSFXManager::SFXType type) {
  if (auto* sounds = AudioSFXManager::Instance()) sounds->PlayClip(type);
}
}  // namespace

// Answers false when there is no controller.
bool DetailPopupController::Animating() {
  auto* controller = Instance();
  return controller && controller->IsAnimating();
}

void DetailPopupController::SuccessfulAwake() {
  // Until a popup is open, touches must pass through the background to the editor.
  if (fields.background) fields.background->RaycastTarget(false);
}

void DetailPopupController::Dim(const BlockData& record, bool dim) {
  if (auto* drawer = BlocksDrawer::Instance()) {
    for (const auto& view : drawer->Children) {
      if (!view) continue;
      // While dimming, the edited block's own view keeps its normal look; when restoring, the id
      // no longer matters.
      if (!dim || view->data->Id() == record.Id()) {
        view->ChangeToDefault();
      } else {
        view->ChangeToInctive();
      }
    }
    for (const auto& bar : drawer->Bars) {
      if (!bar) continue;
      if (!dim || bar->Id == record.Id().value_or("")) {
        bar->ChangeToDefaultColor();
      } else {
        bar->ChangeToInctiveColor();
      }
    }
  }
  if (auto* palette = SpawnersHolder::Instance()) {
    for (const auto& page : palette->Spawners()) {
      if (!page) continue;
      // A copy: a spawner's refresh may not change the page's list, but the list is not ours.
      auto spawners = page->children;
      for (const auto& spawner : spawners) {
        if (!spawner) continue;
        if (dim) {
          // Dimmed spawners also stop taking pointer hits, so no palette drag can start under the
          // popup.
          spawner->ChangeToInctiveColor();
        } else {
          // A virtual call: program and user-action spawners reread their lists here and dim
          // themselves again if these are empty.
          spawner->ChangeToDefaultColor();
        }
      }
    }
  }
}

engine::Routine DetailPopupController::OpenPopup(std::shared_ptr<BlockData> record) {
  if (!record || isAnimating_) co_return;
  // The first entry of the record's kind with a template is used; a kind without one opens nothing
  // and logs nothing.
  auto entry = std::find_if(fields.popups.begin(), fields.popups.end(),
                            [&](const DetailPopupInfo& info) { return info.type == record->Type() && info.popup; });
  if (entry == fields.popups.end()) co_return;
  // Set before the first wait, so a second tap cannot create another popup; the failure path below
  // has to clear it.
  isAnimating_ = true;
  auto& object = engine::Instantiate(entry->popup, &GetTransform());
  DetailPopup* popup = object.GetComponent<DetailPopup>();
  if (!popup) {
    engine::Log::Error("The popup template for {} makes no popup.", static_cast<int>(record->Type()));
    engine::Destroy(object);
    isAnimating_ = false;
    co_return;
  }
  currentPopup_ = popup;
  // Must precede the toggle, which animates towards the targets given here.
  popup->Initialize(record, entry->openTransform, entry->closeTransform);
  Dim(*record, true);
  Sound(AudioSFXManager::SFXType::PanelIn2);
  co_await popup->TogglePopupAsync();
  if (fields.background) fields.background->RaycastTarget(true);
  isAnimating_ = false;
}

engine::Routine DetailPopupController::ClosePopup() {
  if (isAnimating_ || !currentPopup_) co_return;
  isAnimating_ = true;
  Sound(AudioSFXManager::SFXType::PanelOut2);
  co_await currentPopup_->TogglePopupAsync();
  // Checked again because the popup may have been destroyed during the wait.
  if (currentPopup_) {
    // The record is reached through the popup, so the looks are restored before it is destroyed.
    Dim(*currentPopup_->Data(), false);
    engine::Destroy(currentPopup_->GetSceneObject());
  }
  currentPopup_.Reset();
  if (fields.background) fields.background->RaycastTarget(false);
  isAnimating_ = false;
}

}  // namespace quor
