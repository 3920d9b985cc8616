#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/coding/ProgramData.h"
#include "app/foundation/binding/IPlainPropertyNotify.h"
#include "app/foundation/binding/Singleton.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace quor {

class IQuorControl;

// Plays a block program on the robot, column by column: the blocks of a column start together and
// the next column starts once all of them have finished. It publishes the blocks that are active
// (the "ActiveBlocks" notification) so the editor can light them up, counts progress words, and
// always ends a run with the robot in its rest pose and the LED off, however the run ends.
class ProgramPlayer : public Lumard::Binding::Singleton<ProgramPlayer>, public Lumard::Binding::IPlainPropertyNotify {
 public:
  // The jumps a loop still has to make, and its end block.
  struct LoopWrapper {
    std::int32_t Count = 0;
    std::shared_ptr<BlockData> Loop;
  };

  // The runner of one called program (a PROGRAM block's): its own loop table and column index. It
  // plays moves, LED and built-in moves, never user actions or memory blocks, and stops with the
  // main run.
  class ProgramPlayerUtils {
   public:
    explicit ProgramPlayerUtils(ProgramPlayer& player) : player_(player) {}
    // Plays the called program's columns; completes when it ends or a stop of the main run is seen.
    engine::Task<void> PlayProgramAsync(std::vector<std::shared_ptr<ColumnData>> columns);

   private:
    friend class ProgramPlayer;
    ProgramPlayer& player_;
    std::map<std::string, LoopWrapper> loops_;
    std::int32_t index_ = 0;
  };

  // Plays the columns; a call while a run is in progress is ignored and completes at once. With
  // forcedMove the run publishes no notifications and IsForcedMove is true for it. Completes once the
  // run has ended and the rest pose was applied.
  engine::Task<void> PlayProgramAsync(std::vector<std::shared_ptr<ColumnData>> columns, bool forcedMove);
  // Asks the current run to stop before its next block or column; started blocks finish as usual.
  // Nothing when no run was ever started.
  void StopProgram();
  // Asks the run to stop and completes once IsPlaying is false (checked every 0.1 s of engine time).
  engine::Task<void> StopProgramAsync();

  bool IsPlaying() const { return isPlaying_; }
  bool IsForcedMove() const { return isForcedMove_; }
  // The blocks of the current column that have started, and the end blocks of loops still repeating.
  const std::vector<std::shared_ptr<BlockData>>& ActiveBlocks() const { return activeBlocks_; }

  // Raised with "ActiveBlocks" (its only name). A handler's exception is logged; the run goes on.
  Lumard::Binding::PlainPropertyChangedEvent PropertyChanged;
  void SubscribePlainPropertyChanged(const Lumard::Binding::PropertyChangedEventHandler& handler) override {
    PropertyChanged.Add(handler);
  }
  void UnsubscribePlainPropertyChanged(const Lumard::Binding::PropertyChangedEventHandler& handler) override {
    PropertyChanged.Remove(handler);
  }

  ENGINE_DESCRIBED(ProgramPlayer)

 protected:
  void SuccessfulAwake() override;
  // A run cut short by the scene's end still stops the wheels and rests the robot.
  void OnDestroy() override;

 private:
  // The loop table and column index a LOOP_END block works on.
  struct LoopState {
    std::map<std::string, LoopWrapper>& loops;
    std::int32_t& index;
    const std::vector<std::shared_ptr<ColumnData>>& columns;
  };

  static IQuorControl& Control();
  bool StopAsked() const { return stop_ && stop_->IsCancellationRequested(); }
  void RaiseActiveBlocks();
  void FinishRun();

  // Every block's task completes normally: a failure inside is logged and ends the block.
  engine::Task<void> Dispatch(std::shared_ptr<BlockData> block);
  engine::Task<void> DispatchCalled(std::shared_ptr<BlockData> block, ProgramPlayerUtils* utils);
  engine::Task<void> Guarded(engine::Task<void> block, BlockType type);
  engine::Task<void> RunColumns(std::vector<std::shared_ptr<ColumnData>> columns, ProgramPlayerUtils* utils);

  engine::Task<void> MoveBlock(std::shared_ptr<BlockData> block);
  engine::Task<void> LedBlock(std::shared_ptr<BlockData> block);
  engine::Task<void> ArmsBlock(std::shared_ptr<BlockData> block);
  engine::Task<void> ProgramBlock(std::shared_ptr<BlockData> block);
  engine::Task<void> Wait(int milliseconds, int thenMilliseconds);
  engine::Task<void> CompleteAfter(engine::TaskCompletionSource<> done, int milliseconds);
  void LoopEnd(const std::shared_ptr<BlockData>& block, LoopState state);

  bool isPlaying_ = false;
  bool isForcedMove_ = false;
  std::vector<std::shared_ptr<BlockData>> activeBlocks_;
  std::shared_ptr<engine::CancellationTokenSource> stop_;
  std::map<std::string, LoopWrapper> loops_;
  std::int32_t index_ = 0;
};

}  // namespace quor
