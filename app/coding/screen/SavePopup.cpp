/*
 * Takes a typed name, checks it and the edited program, and stores the program under that name.
 * SaveProgram works in a fixed order: the checks come before the program is touched, the new name
 * is set before the save and taken back if that fails, and progress is counted only after a
 * successful save. Instance finds the popup through a slot that WakeUp fills in the runtime
 * context's store.
 */
#include "app/coding/screen/SavePopup.h"

#include <exception>

#include "app/coding/BlockNames.h"
#include "app/coding/ProgramPlayer.h"
#include "app/coding/ProgramSaver.h"
#include "app/coding/editor/BlocksController.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace quor {

namespace {
struct SavePopupSlot {
  engine::Ref<SavePopup> instance;
};
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

SavePopup* SavePopup::Instance() {
  auto* context = engine::RuntimeContext::TryCurrent();
  return context ? context->Store().Get<SavePopupSlot>().instance.Get() : nullptr;
}

void SavePopup::WakeUp() {
  Popup::WakeUp();
  engine::RuntimeContext::Current().Store().Get<SavePopupSlot>().instance = this;
}

void SavePopup::TogglePopup() {
  auto* player = ProgramPlayer::Instance();
  if (isAnimating_ || (player && player->IsPlaying())) return;
  Popup::TogglePopup();
}

engine::Routine SavePopup::OpenAsync() {
  // Each opening starts afresh: an alert, a typed name or an error colour from the last time does
  // not carry over.
  Show(fields.save, true);
  Show(fields.alert, false);
  if (fields.programName) fields.programName->Text("");
  if (fields.placeholder) fields.placeholder->Color(fields.defaultColor);
  co_await Popup::OpenAsync();
}

void SavePopup::OnNameChanged(const std::string&) {
  if (fields.placeholder) fields.placeholder->Color(fields.defaultColor);
}

void SavePopup::SaveProgram() {
  auto* editor = BlocksController::Instance();
  if (!editor || !fields.programName) return;
  std::string name = fields.programName->Text();
  if (IsBlank(name)) {
    fields.programName->Text("");
    if (fields.placeholder) fields.placeholder->Color(fields.errorColor);
    return;
  }
  // A single PROGRAM block in any column is enough to refuse the save, and the program still has
  // its old name at this point.
  for (const auto& column : editor->Program.Columns)
    for (const auto& block : column->blocks)
      if (block->Type() == BlockType::PROGRAM) {
        Show(fields.save, false);
        Show(fields.alert, true);
        return;
      }
  // Save receives the whole program, so the new name has to be in it beforehand; the old one is
  // kept for the way back.
  auto previous = editor->Program.Name;
  editor->Program.Name = name;
  bool saved = false;
  // An exception and a false result both leave `saved` false and share the failure path below.
  try {
    saved = ProgramSaver::Instance().Save(editor->Program);
  } catch (const std::exception& e) {
    engine::Log::Error("The program could not be saved: {}", e.what());
  }
  if (!saved) {
    // The popup stays open with the typed name, so the user can try again; nothing is counted.
    editor->Program.Name = previous;
    if (fields.placeholder) fields.placeholder->Color(fields.errorColor);
    return;
  }
  // The program is already stored here, so a failure to count it is only logged and the popup
  // still closes.
  try {
    AchievementStringsFactory::SaveStringIncremental({"Coding", "Save"});
  } catch (const std::exception& e) {
    engine::Log::Error("Progress Coding_Save not counted: {}", e.what());
  }
  TogglePopup();
}

}  // namespace quor
