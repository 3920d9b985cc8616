/*
 * Holds the program being edited and applies block edits as steps that can be refused: the columns
 * are deep-copied, the copy is changed, DataValidator checks it, and an accepted copy replaces
 * Program.Columns and is drawn. Loading a program or resetting to the default one skips the check.
 * isBusy is raised when a change begins and lowered by Draw or by the refusal. Beside the columns
 * the controller tracks the block ids, the preview being placed and a snapshot taken before a
 * removal. Playing goes through ProgramPlayer, and the views get their default look back when the
 * run ends.
 */
#include "app/coding/editor/BlocksController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/coding/ProgramDeleter.h"
#include "app/coding/ProgramPlayer.h"
#include "app/coding/ProgrammingUtilities.h"
#include "app/coding/ProgramsLoader.h"
#include "app/coding/BlockNames.h"
#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/views/Block.h"
#include "app/coding/editor/views/LoopBar.h"
#include "app/coding/kit/PlayAnimation.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace quor {

using engine::Log;

namespace {

using Columns = std::vector<std::shared_ptr<ColumnData>>;

// The palette's LOOP type is not a marker; AddPreview turns it into these two.
bool IsMarker(BlockType type) { return type == BlockType::LOOP_START || type == BlockType::LOOP_END; }

// The row-0 block of a column, or null for an empty column.
BlockData* Head(const ColumnData& column) { return column.blocks.empty() ? nullptr : column.blocks.front().get(); }

// The index of the first column whose row-0 block satisfies `match`, or -1.
template <class Match>
int FirstColumn(const Columns& columns, Match match) {
  // Looking at row 0 is enough for markers and PROGRAM blocks, as DataValidator refuses them on
  // lower rows.
  for (size_t i = 0; i < columns.size(); ++i) {
    BlockData* head = Head(*columns[i]);
    if (head && match(*head)) return static_cast<int>(i);
  }
  return -1;
}

// A new marker record of a loop taken from the palette: defaults, the loop's id, flagged preview.
std::shared_ptr<BlockData> Marker(BlockType type, const BlockData& loop) {
  auto marker = std::make_shared<BlockData>();
  marker->Type(type);
  marker->Id(loop.Id());
  marker->IsPreview(true);
  return marker;
}

// Removes the block at (column, row) when that place exists; a place outside the list changes
// nothing, so a stale preview position can never reach past the columns.
void EraseAt(Columns& columns, std::int32_t column, std::int32_t row) {
  if (column < 0 || row < 0 || static_cast<size_t>(column) >= columns.size()) return;
  auto& blocks = columns[static_cast<size_t>(column)]->blocks;
  if (static_cast<size_t>(row) >= blocks.size()) return;
  // The column stays in the list even when this takes its last block, so other columns keep their
  // indexes until Draw drops the empty ones.
  blocks.erase(blocks.begin() + row);
}

// Gives null for the same places that EraseAt ignores, so the result must be tested.
BlockData* At(Columns& columns, std::int32_t column, std::int32_t row) {
  if (column < 0 || row < 0 || static_cast<size_t>(column) >= columns.size()) return nullptr;
  auto& blocks = columns[static_cast<size_t>(column)]->blocks;
  return static_cast<size_t>(row) < blocks.size() ? blocks[static_cast<size_t>(row)].get() : nullptr;
}

std::shared_ptr<ColumnData> ColumnOf(std::shared_ptr<BlockData> block) {
  auto column = std::make_shared<ColumnData>();
  column->blocks.push_back(std::move(block));
  return column;
}

}  // namespace

void BlocksController::SuccessfulAwake() {
  ProgramDeleter::Instance().OnDelete.Add(this, &BlocksController::ProgramDeleter_OnDelete);
  subscribed_ = true;
}

void BlocksController::OnStart() {
  // A mode set through IsInMemo before the start wins over the one derived from the scene's name.
  if (!memoChosen_) isInMemo_ = engine::SceneManager::GetActiveScene().name.find("Memo") != std::string::npos;
  SetDefaultData();
}

void BlocksController::OnDestroy() {
  // The flag limits the removal to a handler that SuccessfulAwake really added.
  if (subscribed_) ProgramDeleter::Instance().OnDelete.Remove(this, &BlocksController::ProgramDeleter_OnDelete);
  subscribed_ = false;
}

void BlocksController::IsInMemo(bool value) {
  isInMemo_ = value;
  memoChosen_ = true;
}

// A missing id is looked up, added and removed under one common text, so the three id methods must
// keep the same substitution.
bool BlocksController::HasId(const std::optional<std::string>& id) const {
  return std::find(ids.begin(), ids.end(), id.value_or("")) != ids.end();
}
void BlocksController::AddId(const std::optional<std::string>& id) { ids.push_back(id.value_or("")); }
void BlocksController::RemoveId(const std::optional<std::string>& id) {
  auto it = std::find(ids.begin(), ids.end(), id.value_or(""));
  if (it != ids.end()) ids.erase(it);
}

template <class Change>
std::optional<BlocksController::Columns> BlocksController::Transaction(Change change) {
  // On success isBusy stays true and the caller must pass the result to Commit, whose Draw lowers
  // it. On refusal it is lowered here and Program is untouched, so callers change ids and preview_
  // only after testing the result.
  isBusy = true;
  Columns temp = ProgrammingUtilities::DeepCloneColumns(Program.Columns);
  change(temp);
  if (!DataValidator(temp)) {
    isBusy = false;
    return std::nullopt;
  }
  return temp;
}

void BlocksController::Commit(Columns columns) {
  Program.Columns = std::move(columns);
  Draw();
}

bool BlocksController::DataValidator(const Columns& columns) const {
  Log::Info("{}", columns.size());
  // Collects the markers from left to right; the pairing below relies on that order.
  std::vector<const BlockData*> markers;
  for (const auto& column : columns) {
    const auto& blocks = column->blocks;
    for (size_t r = 0; r < blocks.size(); ++r) {
      const BlockData& block = *blocks[r];
      if (isInMemo_) {
        // In memo mode a column holds at most one block, and none of the other rules, loop pairing
        // included, applies.
        if (blocks.size() >= 2) {
          Log::Info("Can't add blocks on a row > 0.");
          return false;
        }
        continue;
      }
      // The count includes the block itself, so 2 means that another block of its type shares the
      // column.
      auto sameType = std::count_if(blocks.begin(), blocks.end(),
                                    [&](const std::shared_ptr<BlockData>& b) { return b->Type() == block.Type(); });
      if (sameType >= 2) {
        Log::Info("Can't add block of type: {} because it's already present in the column.", TypeName(block.Type()));
        return false;
      }
      if (block.Type() == BlockType::INVISIBLE || block.Type() == BlockType::LOOP) {
        Log::Info("Can't add blocks of type: {} and {}.", TypeName(BlockType::INVISIBLE), TypeName(BlockType::LOOP));
        return false;
      }
      bool headOnly = IsMarker(block.Type()) || block.Type() == BlockType::PROGRAM;
      if (headOnly && r > 0) {
        Log::Info("Can't add blocks of type: {}, {} and {} on a row > 0.", TypeName(BlockType::LOOP_START),
                  TypeName(BlockType::LOOP_END), TypeName(BlockType::PROGRAM));
        return false;
      }
      if (IsMarker(block.Type())) markers.push_back(&block);
    }
  }
  if (isInMemo_ || markers.empty()) return true;

  // Finds the other marker with the same id, whatever its type; the two halves of a loop share the
  // id given by AddPreview.
  auto partnerOf = [&](size_t at) {
    for (size_t j = 0; j < markers.size(); ++j)
      if (j != at && markers[j]->Id() == markers[at]->Id()) return static_cast<int>(j);
    return -1;
  };
  // One unpaired marker is the state while a loop half is picked up; it is set aside. Two or more
  // can only come from a malformed stored program and are refused below, when the first of them
  // finds no partner.
  if (markers.size() % 2 == 1) {
    // With start A, start B, end B the first marker has no partner and is erased, which leaves the
    // complete pair B to be checked.
    for (size_t i = 0; i < markers.size(); ++i) {
      if (partnerOf(i) < 0) {
        markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  // Each pass checks the leftmost remaining marker against its partner and removes both, so the
  // loop ends after half as many passes as there are markers.
  while (markers.size() >= 2) {
    int p = partnerOf(0);
    if (p < 0) {
      Log::Info("There aren't the same amount of starts/ends.");
      return false;
    }
    if (markers[0]->Type() == BlockType::LOOP_END && markers[static_cast<size_t>(p)]->Type() == BlockType::LOOP_START) {
      Log::Info("Can't add column after/before");
      return false;
    }
    // p - 1 markers lie between the pair, and an odd number means that loops cross. Start A, start
    // B, end A, end B gives p = 2 and one marker between, so it is refused; start A, start B, end
    // B, end A gives p = 3 and two between, so it goes on.
    if ((p - 1) % 2 == 1) {
      Log::Info("There aren't the same amount of starts/ends.");
      return false;
    }
    // The partner goes first, since erasing index 0 would shift it.
    markers.erase(markers.begin() + p);
    markers.erase(markers.begin());
  }
  return true;
}

void BlocksController::Draw() {
  // The drawer receives the program's own columns and ids, not copies.
  if (auto* drawer = BlocksDrawer::Instance()) {
    drawer->Draw(Program.Columns, ids);
  } else {
    // Without a layout (a bare editor), the program still loses its empty columns, as a drawing
    // would remove them.
    std::erase_if(Program.Columns, [](const std::shared_ptr<ColumnData>& c) { return c->blocks.empty(); });
  }
  isBusy = false;
}

void BlocksController::SetData(const ProgramData& program) {
  isBusy = true;
  ProgramData loaded;
  loaded.Name = program.Name;
  // The copy keeps later edits away from the caller's program, which may be a record of a list.
  loaded.Columns = ProgrammingUtilities::DeepCloneColumns(program.Columns);
  Program = std::move(loaded);
  ids.clear();
  // The halves of a loop share one id, so the check enters it once; RemoveId takes out a single
  // entry.
  for (const auto& column : Program.Columns)
    for (const auto& block : column->blocks)
      if (!HasId(block->Id())) AddId(block->Id());
  // Both belong to the program just replaced; a kept snapshot would let Rollback bring its columns
  // back.
  preview_.reset();
  RollbackColumns.reset();
  Draw();
}

void BlocksController::SetDefaultData() {
  isBusy = true;
  auto start = std::make_shared<BlockData>();
  start->Type(BlockType::START);
  start->Id(BlockData::NewId());
  Program = ProgramData{};
  Program.Columns.push_back(ColumnOf(std::move(start)));
  preview_.reset();
  Draw();
}

void BlocksController::AddPreview(const BlockData& from, const std::shared_ptr<BlockData>& toAdd) {
  auto temp = Transaction([&](Columns& columns) {
    // A column of -1 becomes 0 and, with three columns, 7 becomes 3, which inserts at the end.
    auto at =
        static_cast<size_t>(std::clamp<std::int32_t>(from.Column(), 0, static_cast<std::int32_t>(columns.size())));
    if (from.Row() <= 0) {
      Log::Info("Adding column - {}", TypeName(toAdd->Type()));
      // DataValidator refuses a LOOP block in a normal program, so two neighbouring marker columns
      // stand for it. Both carry its id, which later pairs them.
      if (toAdd->Type() == BlockType::LOOP) {
        columns.insert(
            columns.begin() + static_cast<std::ptrdiff_t>(at),
            {ColumnOf(Marker(BlockType::LOOP_START, *toAdd)), ColumnOf(Marker(BlockType::LOOP_END, *toAdd))});
      } else {
        // The record itself goes in, not a copy, so preview_ and the program share it until a
        // later commit replaces the columns with clones.
        columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), ColumnOf(toAdd));
      }
    } else {
      Log::Info("Adding row - {}", TypeName(toAdd->Type()));
      // A slot below the last column names that column; a column past the end cannot take a row.
      if (at >= columns.size()) return;
      auto& blocks = columns[at]->blocks;
      // A row below the last block is drawn up to the end: row 3 in a column of one block becomes
      // row 1.
      auto row = std::min(static_cast<size_t>(from.Row()), blocks.size());
      blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(row), toAdd);
    }
  });
  if (!temp) return;
  preview_ = toAdd;
  AddId(toAdd->Id());
  Commit(std::move(*temp));
}

void BlocksController::RemovePreview() {
  if (!preview_ || !preview_->IsPreview() || preview_->Type() == BlockType::INVISIBLE) return;
  auto temp = Transaction([&](Columns& columns) {
    if (preview_->Type() == BlockType::LOOP) {
      // Each half is searched for anew, because erasing the start column shifts the end column one
      // place left.
      for (BlockType type : {BlockType::LOOP_START, BlockType::LOOP_END}) {
        int i = FirstColumn(columns, [&](const BlockData& b) { return b.Type() == type && b.IsPreview(); });
        if (i >= 0) columns.erase(columns.begin() + i);
      }
    } else {
      EraseAt(columns, preview_->Column(), preview_->Row());
    }
  });
  if (!temp) return;
  Log::Info("Removing preview - {}", TypeName(preview_->Type()));
  // The id and type are read from preview_, so it is reset only after them.
  RemoveId(preview_->Id());
  preview_.reset();
  Commit(std::move(*temp));
}

void BlocksController::ApplyPreview(const BlockData& applier) {
  if (preview_) {
    auto temp = Transaction([&](Columns& columns) {
      // The flags are cleared on the cloned blocks, not on preview_, so a refused change leaves
      // the preview pending. For a loop both halves are found by type and flag, since the LOOP
      // record itself is not in the columns.
      if (preview_->Type() == BlockType::LOOP) {
        int s =
            FirstColumn(columns, [](const BlockData& b) { return b.Type() == BlockType::LOOP_START && b.IsPreview(); });
        int e =
            FirstColumn(columns, [](const BlockData& b) { return b.Type() == BlockType::LOOP_END && b.IsPreview(); });
        for (int i : {s, e})
          if (i >= 0) Head(*columns[static_cast<size_t>(i)])->IsPreview(false);
      } else if (BlockData* block = At(columns, preview_->Column(), preview_->Row())) {
        block->IsPreview(false);
      }
    });
    if (!temp) return;
    Log::Info("Applying preview - {}", TypeName(preview_->Type()));
    preview_.reset();
    Commit(std::move(*temp));
    return;
  }
  // With no preview pending, a marker means that the half of its loop still in the program has to
  // go.
  if (!IsMarker(applier.Type())) return;
  RemoveLoop(applier);
}

void BlocksController::RemoveBlock(Block& view) {
  const BlockData& data = *view.data;
  // Removing one loop half drops the id they share, so a later call for the other half ends here;
  // RemoveLoop can still take that one out.
  if (!HasId(data.Id())) return;
  isBusy = true;
  // Taken before the change and separate from temp, so Rollback can restore the program as it was,
  // the removed block included.
  RollbackColumns = ProgrammingUtilities::DeepCloneColumns(Program.Columns);
  Columns temp = ProgrammingUtilities::DeepCloneColumns(Program.Columns);
  EraseAt(temp, data.Column(), data.Row());
  if (!DataValidator(temp)) {
    isBusy = false;
    return;
  }
  Log::Info("Removing - {}", TypeName(data.Type()));
  if (auto* drawer = BlocksDrawer::Instance()) drawer->RemoveBlock(view);
  RemoveId(data.Id());
  Commit(std::move(temp));
}

void BlocksController::RemoveLoop(const BlockData& loop) {
  if (!IsMarker(loop.Type())) return;
  auto id = loop.Id();
  auto temp = Transaction([&](Columns& columns) {
    // Takes out only the leftmost head block with this id, and leaves ids as they are.
    int i = FirstColumn(columns, [&](const BlockData& b) { return b.Id() == id; });
    if (i >= 0) columns[static_cast<size_t>(i)]->blocks.erase(columns[static_cast<size_t>(i)]->blocks.begin());
  });
  if (temp) Commit(std::move(*temp));
}

void BlocksController::Rollback() {
  if (!RollbackColumns || RollbackColumns->empty()) return;
  isBusy = true;
  if (!DataValidator(*RollbackColumns)) {
    isBusy = false;
    return;
  }
  // The snapshot is moved out and then reset, so one removal can be rolled back once.
  Program.Columns = std::move(*RollbackColumns);
  // Brings back the id that RemoveBlock took out; ids still listed are not entered twice.
  for (const auto& column : Program.Columns)
    for (const auto& block : column->blocks)
      if (block->Type() != BlockType::START && block->Type() != BlockType::INVISIBLE && !HasId(block->Id()))
        AddId(block->Id());
  preview_.reset();
  RollbackColumns.reset();
  Draw();
}

void BlocksController::ProgramDeleter_OnDelete() {
  isBusy = true;
  std::vector<std::string> names;
  // The store is read again to learn which programs are left. With "A" and "B" stored, a PROGRAM
  // block naming "C" is removed, as is one without a name.
  for (const auto& stored : ProgramsLoader::Instance().Load())
    if (stored.Name) names.push_back(*stored.Name);
  std::vector<std::optional<std::string>> removed;
  auto temp = Transaction([&](Columns& columns) {
    for (auto& column : columns) {
      BlockData* head = Head(*column);
      if (!head || head->Type() != BlockType::PROGRAM) continue;
      const auto& name = head->ProgramName();
      if (name && std::find(names.begin(), names.end(), *name) != names.end()) continue;
      // Ids are only noted here and removed after validation, so a refused change leaves them
      // matching the program.
      removed.push_back(head->Id());
      column->blocks.erase(column->blocks.begin());
    }
  });
  if (!temp) return;
  for (const auto& id : removed) RemoveId(id);
  Commit(std::move(*temp));
}

void BlocksController::PlayProgram() {
  auto* player = ProgramPlayer::Instance();
  if (!player) return;
  // The same call starts and stops: during a run it only asks for the stop, and the pending
  // OnProgramStart restores the views once the run has ended.
  if (player->IsPlaying()) {
    player->StopProgram();
    return;
  }
  // A failure to count progress is logged and the program still plays.
  try {
    AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  } catch (const std::exception& e) {
    Log::Error("Progress Coding_Play not counted: {}", e.what());
  }
  OnProgramStart().Forget();
}

engine::Task<void> BlocksController::OnProgramStart() {
  if (fields.playAnimation) fields.playAnimation->Appear();
  auto* player = ProgramPlayer::Instance();
  // The look is restored on every way out, so a failing run never leaves the views dimmed.
  std::exception_ptr failure;
  try {
    if (player) {
      // The run is made before the wait, not inside the co_await expression (see DetailPopup).
      engine::Task<void> run = player->PlayProgramAsync(Program.Columns, false);
      co_await run;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs after success and failure alike, before the exception is passed on.
  OnProgramStop();
  if (failure) std::rethrow_exception(failure);
}

void BlocksController::OnProgramStop() {
  if (fields.playAnimation) fields.playAnimation->Disappear();
  auto* drawer = BlocksDrawer::Instance();
  if (!drawer) return;
  for (const auto& view : drawer->Children) {
    if (!view) continue;
    // Placeholder views of type INVISIBLE or NONE keep their look.
    if (view->holder.type != BlockType::INVISIBLE && view->holder.type != BlockType::NONE) view->ChangeToDefault();
  }
  for (const auto& bar : drawer->Bars)
    if (bar) bar->RestoreDefaultColor();
}

}  // namespace quor
