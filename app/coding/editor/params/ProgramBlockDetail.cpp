/*
 * Rebuilds the list of stored programs at each opening that has a record, then lets the base open
 * the popup.
 */
#include "app/coding/editor/params/ProgramBlockDetail.h"

#include <vector>

#include "app/coding/BlockNames.h"
#include "app/coding/ProgramsLoader.h"
#include "app/coding/editor/params/PopupText.h"

namespace quor {

engine::Routine ProgramBlockDetail::OpenPopupAsync() {
  if (data_) {
    std::vector<Entry> programs;
    // The name serves as id too, because the record refers to a program by name.
    for (const auto& stored : ProgramsLoader::Instance().Load())
      programs.push_back({stored.Name.value_or(""), stored.Name.value_or("")});
    Fill(std::move(programs), data_->ProgramName());
    // The name comes from the record, not from the list, so a program that is no longer stored
    // still shows its name.
    if (!entries_.empty() && !IsBlank(data_->ProgramName()))
      PopupText::ShowName(listFields.programName, *data_->ProgramName());
  }
  co_await DetailPopup::OpenPopupAsync();
}

}  // namespace quor
