#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/coding/editor/params/DetailPopup.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Base of the popups that step through a list (built-in moves, user actions, stored programs):
// each opening starts at the block's current choice, or at the first entry when nothing matches,
// and a step moves within the list.
class ListBlockDetail : public DetailPopup {
 public:
  struct ListFields {
    engine::Ref<engine::RichTextLabel> programName;
  };
  ListFields listFields;

  // Moves `count` entries along the list and writes that entry into the record.
  void ChangeProgram(std::int32_t count);
  // The current place in the list.
  int Index() const { return index_; }

  void CopyEditorFields(const engine::Component& source) override {
    DetailPopup::CopyEditorFields(source);
    listFields = static_cast<const ListBlockDetail&>(source).listFields;
  }

 protected:
  // An entry: the id written into the record and the name shown (markup escaped).
  struct Entry {
    std::string id;
    std::string name;
  };
  // Loads the list and finds the record's choice in it.
  void Fill(std::vector<Entry> entries, const std::optional<std::string>& current);
  // Shows entry `index` when there is one.
  void ShowName();
  // Writes the chosen entry's id into the record.
  virtual void Choose(const Entry& entry) = 0;

  std::vector<Entry> entries_;
  int index_ = 0;
};

}  // namespace quor
