/*
 * Leads the user from the stored programs to the editor or to a deletion. Opening reads the
 * storage and builds one item per program; taps on the items move a single selection, and both
 * confirm steps act on that selection. The list, empty, open and delete panels are switched one by
 * one, so each step also hides the panels it replaces.
 */
#include "app/coding/screen/LoadPopup.h"

#include "app/coding/ProgramDeleter.h"
#include "app/coding/ProgramPlayer.h"
#include "app/coding/ProgramsLoader.h"
#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/params/PopupText.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/font/RichTextParser.h"

namespace quor {

namespace {
struct LoadPopupSlot {
  engine::Ref<LoadPopup> instance;
};
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

LoadPopup* LoadPopup::Instance() {
  auto* context = engine::RuntimeContext::TryCurrent();
  return context ? context->Store().Get<LoadPopupSlot>().instance.Get() : nullptr;
}

void LoadPopup::WakeUp() {
  Popup::WakeUp();
  engine::RuntimeContext::Current().Store().Get<LoadPopupSlot>().instance = this;
}

void LoadPopup::TogglePopup() {
  auto* player = ProgramPlayer::Instance();
  // The guard covers closing as well as opening: while a program plays, the popup stays as it is.
  if (isAnimating_ || (player && player->IsPlaying())) return;
  Popup::TogglePopup();
}

engine::Routine LoadPopup::OpenAsync() {
  // The list is rebuilt before the base opens the popup, so programs saved since the last opening
  // are in it.
  InitializePrograms(ProgramsLoader::Instance().Load());
  co_await Popup::OpenAsync();
}

void LoadPopup::InitializePrograms(const std::vector<ProgramData>& programs) {
  Show(fields.data, true);
  Show(fields.empty, false);
  Show(fields.deleteAlert, false);
  Show(fields.openAlert, false);
  SetOpenButtonStatus(false);
  if (programs.empty()) {
    Show(fields.data, false);
    Show(fields.empty, true);
    return;
  }
  for (const auto& item : items_)
    if (item) engine::Destroy(item->GetSceneObject());
  items_.clear();
  // The selection may point at one of the items just destroyed.
  selected_.Reset();
  if (!fields.Program) return;
  for (const auto& program : programs) {
    auto& object = engine::Instantiate(fields.Program, fields.content.Get());
    auto* item = object.GetComponent<ProgramItem>();
    // Each further copy would come from the same template, so the loop ends here instead of
    // logging once per program.
    if (!item) {
      engine::Log::Error("The program list's item template makes no item.");
      engine::Destroy(object);
      return;
    }
    item->Initialize(program);
    item->onProgramTap.Add(this, &LoadPopup::OnProgramTapped);
    item->onProgramDelete.Add(this, &LoadPopup::OnProgramDelete);
    items_.emplace_back(item);
  }
}

void LoadPopup::SetOpenButtonStatus(bool active) {
  if (!fields.openButton) return;
  fields.openButton->Interactable(active);
  fields.openButton->Alpha(active ? 1.0f : 0.4f);
}

std::string LoadPopup::WithName(const std::string& key) const {
  std::string text = PopupText::Localized(key);
  // The name is escaped before the bold tags go round it, so markup typed by the user shows as
  // text while the tags still work. With the default placeholder, "Open <program_name>?" and a
  // program called Dance give "Open <b>Dance</b>?".
  std::string name = selected_ ? engine::RichTextParser::Escape(selected_->Data().Name.value_or("")) : std::string();
  if (fields.programNameAsBold && selected_) name = "<b>" + name + "</b>";
  // An empty placeholder would match at every position, and the loop below would never end.
  if (fields.programNamePlaceholder.empty()) return text;
  // The search goes on behind the inserted name, so a name that contains the placeholder is not
  // replaced again.
  for (size_t at = text.find(fields.programNamePlaceholder); at != std::string::npos;
       at = text.find(fields.programNamePlaceholder, at + name.size())) {
    text.replace(at, fields.programNamePlaceholder.size(), name);
  }
  return text;
}

void LoadPopup::PlayClip() {
  if (audioSource_ && fields.clip) audioSource_->PlayOneShot(fields.clip);
}

void LoadPopup::OnProgramTapped(ProgramItem* item) {
  bool wasSelected = selected_ && selected_.Get() == item;
  if (selected_) selected_->ChangeActive(false);
  if (wasSelected || !item) {
    selected_.Reset();
  } else {
    selected_ = item;
    item->ChangeActive(true);
  }
  // The open alert's text is prepared at selection time, which is why OpenProgram only has to
  // switch panels.
  PopupText::Show(fields.openAlertText, selected_ ? WithName(fields.openAlertStringId) : "");
  SetOpenButtonStatus(static_cast<bool>(selected_));
}

void LoadPopup::OpenProgram() {
  Show(fields.data, false);
  Show(fields.deleteAlert, false);
  Show(fields.openAlert, true);
}

void LoadPopup::ConfirmOpen() {
  // Without a selection or an editor nothing is loaded, but the popup is still toggled.
  if (selected_)
    if (auto* editor = BlocksController::Instance()) editor->SetData(selected_->Data());
  TogglePopup();
}

// The event carries no item; the selection stands for it, since ChangeActive shows the delete
// button on the selected item only.
void LoadPopup::OnProgramDelete() {
  Show(fields.data, false);
  Show(fields.empty, false);
  Show(fields.openAlert, false);
  Show(fields.deleteAlert, true);
  PlayClip();
  PopupText::Show(fields.deleteText, WithName(fields.deleteStringId));
}

void LoadPopup::CancelDelete() {
  Show(fields.deleteAlert, false);
  Show(fields.data, true);
  PlayClip();
}

void LoadPopup::ConfirmDelete() {
  PlayClip();
  if (selected_) ProgramDeleter::Instance().Delete(selected_->Data());
  // Read back from storage rather than trusting the deleter's answer, which is empty on a failure.
  InitializePrograms(ProgramsLoader::Instance().Load());
}

}  // namespace quor
