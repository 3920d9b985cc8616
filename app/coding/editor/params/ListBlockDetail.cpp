/*
 * Holds the list and the current place for popups that step through entries. A subclass calls Fill
 * on opening; ChangeProgram then moves the place, shows the name and hands the entry to the
 * subclass's Choose, which writes the record.
 */
#include "app/coding/editor/params/ListBlockDetail.h"

#include <utility>

#include "app/coding/editor/params/PopupText.h"

namespace quor {

void ListBlockDetail::Fill(std::vector<Entry> entries, const std::optional<std::string>& current) {
  entries_ = std::move(entries);
  index_ = IndexOf(entries_, current, [](const Entry& e) { return e.id; });
}

void ListBlockDetail::ShowName() {
  if (index_ >= 0 && static_cast<size_t>(index_) < entries_.size())
    PopupText::ShowName(listFields.programName, entries_[static_cast<size_t>(index_)].name);
}

void ListBlockDetail::ChangeProgram(std::int32_t count) {
  // An empty list has no entry to step to, and Choose may write through data_ without testing it.
  if (entries_.empty() || !data_) return;
  index_ = Step(index_, count, entries_.size());
  ShowName();
  Choose(entries_[static_cast<size_t>(index_)]);
}

}  // namespace quor
