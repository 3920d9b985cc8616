#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/coding/ProgramData.h"
#include "app/coding/kit/Popup.h"
#include "app/coding/screen/ProgramItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/World.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The load popup: lists the stored programs, opens the selected one into the editor, or deletes it
// after a confirmation. The list always shows what is stored: after a deletion it is read back
// from storage, so a failed deletion never shows an empty list while programs remain.
class LoadPopup : public Popup {
 public:
  struct Fields {
    engine::Template Program;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::CanvasGroup> openButton;
    std::string deleteStringId;
    engine::Ref<engine::RichTextLabel> deleteText;
    std::string openAlertStringId;
    engine::Ref<engine::RichTextLabel> openAlertText;
    std::string programNamePlaceholder = "<program_name>";
    bool programNameAsBold = true;
    engine::Ref<engine::SceneObject> data;
    engine::Ref<engine::SceneObject> empty;
    engine::Ref<engine::SceneObject> deleteAlert;
    engine::Ref<engine::SceneObject> openAlert;
    // Played on the popup's audio source as the delete confirmation shows and as it is answered.
    std::shared_ptr<engine::AudioClip> clip;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Popup::CopyEditorFields(source);
    fields = static_cast<const LoadPopup&>(source).fields;
  }

  // The scene's load popup, or null.
  static LoadPopup* Instance();

  void TogglePopup() override;
  engine::Routine OpenAsync() override;
  // Shows the list of `programs`, or the empty panel when there is none; nothing is selected.
  void InitializePrograms(const std::vector<ProgramData>& programs);
  void SetOpenButtonStatus(bool active);
  // Selects the tapped item, or deselects it when it was the selection.
  void OnProgramTapped(ProgramItem* item);
  void OpenProgram();
  void ConfirmOpen();
  void OnProgramDelete();
  void CancelDelete();
  // Deletes the selected program and lists what is stored afterwards.
  void ConfirmDelete();

  // The items of the list.
  const std::vector<engine::Ref<ProgramItem>>& Items() const { return items_; }

 protected:
  void WakeUp() override;

 private:
  std::string WithName(const std::string& key) const;
  void PlayClip();

  std::vector<engine::Ref<ProgramItem>> items_;
  engine::Ref<ProgramItem> selected_;
};

}  // namespace quor
