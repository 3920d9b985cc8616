#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/coding/EditorScene.h"
#include "tests/app/coding/StorageFixture.h"

namespace coding_tests {

// Columns written as text: columns split by " | ", blocks by spaces, a block as its kind's name,
// a loop marker with ":" and the loop's id (LOOP_START:a), a trailing "*" for a preview.
inline std::vector<std::shared_ptr<quor::ColumnData>> Parse(const std::string& text) {
  std::vector<std::shared_ptr<quor::ColumnData>> columns;
  std::stringstream in(text);
  std::string word;
  auto column = std::make_shared<quor::ColumnData>();
  while (in >> word) {
    if (word == "|") {
      columns.push_back(column);
      column = std::make_shared<quor::ColumnData>();
      continue;
    }
    auto block = std::make_shared<quor::BlockData>();
    if (word.back() == '*') {
      block->IsPreview(true);
      word.pop_back();
    }
    auto colon = word.find(':');
    block->Id(colon == std::string::npos ? quor::BlockData::NewId() : word.substr(colon + 1));
    std::int64_t value = 0;
    EXPECT_TRUE(engine::EnumInfoOf<quor::BlockType>().TryParse(word.substr(0, colon), value)) << word;
    block->Type(static_cast<quor::BlockType>(value));
    column->blocks.push_back(block);
  }
  if (!column->blocks.empty()) columns.push_back(column);
  return columns;
}

// The storage context with the editor and its layout; the first frame has drawn the new program.
class EditorTest : public CodingStorage {
 protected:
  explicit EditorTest(bool memo = false) {
    scene.Build(memo);
    player.Step();
  }

  // Loads the program written as text.
  void Load(const std::string& text) {
    quor::ProgramData program;
    program.Columns = Parse(text);
    scene.editor->SetData(program);
  }
  std::string Drawn() const { return scene.Program(); }

  // A record as a spawner or a dragged block carries it, flagged as preview.
  static std::shared_ptr<quor::BlockData> Dragged(quor::BlockType type, const std::string& id = "") {
    auto block = std::make_shared<quor::BlockData>();
    block->Type(type);
    block->Id(id.empty() ? quor::BlockData::NewId() : id);
    block->IsPreview(true);
    return block;
  }
  // Shows a preview of `toAdd` at the view drawn at (column, row), a drop slot when `slot`.
  void PreviewAt(int column, int row, bool slot, const std::shared_ptr<quor::BlockData>& toAdd) {
    quor::Block* target = scene.ViewAt(column, row, slot);
    ASSERT_TRUE(target != nullptr) << "nothing drawn at " << column << "," << row;
    scene.editor->AddPreview(*target->data, toAdd);
  }
  bool InIds(const std::optional<std::string>& id) const {
    const auto& ids = scene.editor->ids;
    return std::find(ids.begin(), ids.end(), id.value_or("")) != ids.end();
  }

  EditorScene scene;
};

}  // namespace coding_tests
