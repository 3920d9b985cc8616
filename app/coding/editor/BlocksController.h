#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/coding/ProgramData.h"
#include "app/coding/kit/PlayAnimation.h"
#include "app/foundation/binding/Singleton.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"

namespace quor {

class Block;
class PlayAnimation;

// The block program the user is editing on the coding screen. Every structural change is a small
// transaction: the column list is copied, the copy changed and checked against the program rules,
// and only a valid copy becomes the program, which the layout then draws again. A refused change
// leaves the program, the preview, the id list and the drawing exactly as they were and writes its
// reason to the log only. Parameter popups change block records in place and do not come here.
class BlocksController : public Lumard::Binding::Singleton<BlocksController> {
 public:
  struct Fields {
    // The character shown while a program plays (may be absent).
    engine::Ref<PlayAnimation> playAnimation;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Singleton::CopyEditorFields(source);
    fields = static_cast<const BlocksController&>(source).fields;
  }

  // The program being edited.
  ProgramData Program;
  // The column list as it was when a placed block was last picked up.
  std::optional<std::vector<std::shared_ptr<ColumnData>>> RollbackColumns;
  // Ids of the blocks placed in the drawn program (one per loop) and of the current drop slots; the
  // drag code asks it whether a dragged record, or its preview, is part of the program now.
  std::vector<std::string> ids;
  // An edit is being applied; the drag's preview and drop steps do nothing meanwhile.
  bool isBusy = false;
  // The preview record standing in the program (for a loop from the palette, the LOOP record that
  // stands for its two preview markers).
  // NOLINTNEXTLINE(readability-identifier-naming): the editor's own name, read by the drag code.
  std::shared_ptr<BlockData> preview_;

  // Whether the memory variant of the screen is active (one block per column, no loop rules).
  bool IsInMemo() const { return isInMemo_; }
  // Chooses the variant; the scene's name decides it at start-up, tests may set it directly.
  void IsInMemo(bool value);

  // Loads a stored program into the editor (not validated): its name, a deep copy of its columns,
  // and every block's id in `ids`.
  void SetData(const ProgramData& program);
  // Starts a new unnamed program holding START only.
  void SetDefaultData();
  // Inserts `toAdd` (flagged as preview) at the place of the laid-out record `from`: a new column
  // before `from`'s column when `from` is at row 0 or a drop slot for a new column, else a row of
  // that column. A LOOP record inserts two marker columns sharing its id.
  void AddPreview(const BlockData& from, const std::shared_ptr<BlockData>& toAdd);
  // Takes the current preview out again; nothing without one.
  void RemovePreview();
  // Commits the current preview; without one, a dropped loop half (`applier`) takes its other half
  // out of the program.
  void ApplyPreview(const BlockData& applier);
  // Takes a placed block out of the program as it is picked up, keeping a rollback snapshot; the
  // view leaves the layout so that it survives as the dragged object.
  void RemoveBlock(Block& view);
  // Removes the other half of the loop whose half `loop` was dropped on the bin.
  void RemoveLoop(const BlockData& loop);
  // Restores the snapshot taken at the last pick-up; nothing without one.
  void Rollback();
  // Whether `columns` obeys the program rules of the active variant; a refusal logs its reason.
  bool DataValidator(const std::vector<std::shared_ptr<ColumnData>>& columns) const;
  // Has the layout draw the program again, then clears isBusy.
  void Draw();

  // Starts the program, or stops it when one plays (a tap on START).
  void PlayProgram();
  // Shows the character, plays the live column list and, however the run ends, restores the look.
  engine::Task<void> OnProgramStart();
  // Hides the character and returns every view and loop bar to its default look.
  void OnProgramStop();
  // After a stored program was deleted: removes every PROGRAM block that named a program no longer
  // stored.
  // NOLINTNEXTLINE(readability-identifier-naming): the handler keeps the name of the event it serves.
  void ProgramDeleter_OnDelete();

 protected:
  void SuccessfulAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  using Columns = std::vector<std::shared_ptr<ColumnData>>;
  // Runs steps 1 to 4 of an edit: busy, copy, change, validate. Returns the valid copy, or none after
  // clearing isBusy.
  template <class Change>
  std::optional<Columns> Transaction(Change change);
  void Commit(Columns columns);
  void AddId(const std::optional<std::string>& id);
  void RemoveId(const std::optional<std::string>& id);
  bool HasId(const std::optional<std::string>& id) const;

  bool isInMemo_ = false;
  bool memoChosen_ = false;
  bool subscribed_ = false;
};

}  // namespace quor
