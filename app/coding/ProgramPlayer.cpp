/*
 * Plays a program on the robot, column by column. PlayProgramAsync hands the columns to
 * RunColumns, which starts a column's blocks together, waits for them and moves the index on;
 * Dispatch picks the action for a block and Guarded keeps one failure from ending the run. A
 * PROGRAM block runs a stored program through the same RunColumns with a ProgramPlayerUtils, which
 * brings its own loop counters and index. LoopEnd repeats columns by rewriting that index.
 * FinishRun asks for the rest pose and clears the playing flags.
 */
#include "app/coding/ProgramPlayer.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "app/coding/ProgramsLoader.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/robot/control/IQuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/values/EnumInfo.h"

namespace quor {
namespace {

using engine::Log;
using engine::Task;

bool IsBlank(const std::optional<std::string>& text) {
  return !text ||
         std::all_of(text->begin(), text->end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

std::string TypeName(BlockType type) {
  auto value = static_cast<std::int32_t>(type);
  std::string_view name = engine::EnumInfoOf<BlockType>().NameOf(value);
  return name.empty() ? std::to_string(value) : std::string(name);
}

// Seconds as whole milliseconds: the float product truncated toward zero; no wait for a negative or
// undefined duration, and the longest timer for one beyond it.
int Milliseconds(float seconds) {
  float product = seconds * 1000.0f;
  // Written as a negated comparison so that NaN ends here as well. 1.5 seconds passes and gives
  // 1500.
  if (!(product > 0.0f)) return 0;
  // 2147483520 is the largest float below 2^31; from there on the value is clamped, because
  // casting a float that doesn't fit an int is undefined.
  if (product >= 2147483520.0f) return std::numeric_limits<int>::max();
  return static_cast<int>(product);
}

// Progress is a side matter: a failure to count never stops the block.
void Count(const char* word) {
  try {
    AchievementStringsFactory::SaveStringIncremental({"Coding", "Block", word});
  } catch (const std::exception& e) {
    Log::Error("Progress Coding_Block_{} not counted: {}", word, e.what());
  }
}

struct Directions {
  int left, right;
};

Directions DirectionsOf(MovementType type) {
  // Signs per wheel, multiplied by the speed in MoveBlock: LEFT at speed 3 sets the left wheel to
  // -3 and the right to 3.
  switch (type) {
    case MovementType::BACKWARD: return {-1, -1};
    case MovementType::FORWARD: return {1, 1};
    case MovementType::LEFT: return {-1, 1};
    case MovementType::RIGHT: return {1, -1};
    case MovementType::STOP: return {0, 0};
    default: return {1, 1};  // the memory directions and values outside the list drive forward
  }
}

}  // namespace

void ProgramPlayer::SuccessfulAwake() {
  Singleton::SuccessfulAwake();
  activeBlocks_.clear();
}

IQuorControl& ProgramPlayer::Control() {
  QuorControlManager* manager = QuorControlManager::Instance();
  IQuorControl* control = manager ? manager->QuorControl() : nullptr;
  // Thrown inside a block, this ends up in Guarded, which logs it, and the program goes on with
  // its other blocks. FinishRun catches it on its own.
  if (!control) throw engine::InvalidOperationException("No robot control in the scene");
  return *control;
}

void ProgramPlayer::RaiseActiveBlocks() {
  if (isForcedMove_) return;
  try {
    PropertyChanged.Raise(this, Lumard::Binding::PropertyChangedEventArgs("ActiveBlocks"));
  } catch (const std::exception& e) {
    Log::Error("A listener of ActiveBlocks failed: {}", e.what());
  }
}

void ProgramPlayer::FinishRun() {
  try {
    Control().SetRestPose(true);
  } catch (const std::exception& e) {
    Log::Error("The program's rest pose was not applied: {}", e.what());
  }
  // Cleared after the rest pose attempt, whether or not it worked, so StopProgramAsync, which
  // polls this flag, can't return before the pose was asked for.
  isPlaying_ = false;
  isForcedMove_ = false;
}

Task<void> ProgramPlayer::PlayProgramAsync(std::vector<std::shared_ptr<ColumnData>> columns, bool forcedMove) {
  // A call during a run returns at once; its columns are not queued.
  if (isPlaying_) co_return;
  isPlaying_ = true;
  isForcedMove_ = forcedMove;
  loops_.clear();
  stop_ = std::make_shared<engine::CancellationTokenSource>();
  index_ = 0;
  try {
    co_await RunColumns(std::move(columns), nullptr);
  } catch (const engine::OperationCanceledException&) {
    throw;
  } catch (const std::exception& e) {
    Log::Error("The program stopped: {}", e.what());
  }
  FinishRun();
}

void ProgramPlayer::StopProgram() {
  if (stop_) stop_->Cancel();
}

Task<void> ProgramPlayer::StopProgramAsync() {
  StopProgram();
  while (isPlaying_) co_await Task<>::WaitSeconds(0.1f);
}

Task<void> ProgramPlayer::ProgramPlayerUtils::PlayProgramAsync(std::vector<std::shared_ptr<ColumnData>> columns) {
  // Resets this object's own counters and index; those of the calling run are untouched. The
  // returned task refers to this object, which must therefore live until the task finishes.
  loops_.clear();
  index_ = 0;
  return player_.RunColumns(std::move(columns), this);
}

Task<void> ProgramPlayer::RunColumns(std::vector<std::shared_ptr<ColumnData>> columns, ProgramPlayerUtils* utils) {
  // References, not copies: LoopEnd changes the counters and the index through them, and the loop
  // below must see the new index.
  std::map<std::string, LoopWrapper>& loops = utils ? utils->loops_ : loops_;
  std::int32_t& index = utils ? utils->index_ : index_;
  while (index >= 0 && static_cast<size_t>(index) < columns.size() && !StopAsked()) {
    std::vector<Task<void>> started;
    // The column is kept alive by this frame even if a block's action changes the list.
    std::shared_ptr<ColumnData> column = columns[static_cast<size_t>(index)];
    std::vector<std::shared_ptr<BlockData>> blocks =
        column ? column->blocks : std::vector<std::shared_ptr<BlockData>>{};
    for (const auto& block : blocks) {
      if (StopAsked()) break;
      if (!block) continue;
      if (!utils) {
        activeBlocks_.push_back(block);
        RaiseActiveBlocks();
      }
      if (block->Type() == BlockType::LOOP_END) {
        // The loop counter completes at once; the called runner keeps no log and counts nothing.
        if (!utils) {
          Log::Info("LoopEndBlockAction");
          Count("Loop");
        }
        // Handled here and not in a task, so the new index is in place before the increment at the
        // end of the pass. The blocks already started in this column are still waited for.
        LoopEnd(block, LoopState{loops, index, columns});
        continue;
      }
      started.push_back(Guarded(utils ? DispatchCalled(block, utils) : Dispatch(block), block->Type()));
    }
    // The longest block sets the length of the column: a MOVE of 2 seconds beside an LED block of
    // 500 ms holds the next column back for 2 seconds.
    co_await Task<>::WhenAll(std::move(started));
    if (!utils) {
      // Blocks whose id still has a loop counter stay listed, so a loop remains active until its
      // last pass; blocks without an id go at once.
      std::erase_if(activeBlocks_,
                    [this](const std::shared_ptr<BlockData>& b) { return !b->Id() || !loops_.contains(*b->Id()); });
      RaiseActiveBlocks();
    }
    // After LoopEnd found its partner in column 2 this moves on to column 3; after an index of -1
    // it moves to column 0.
    ++index;
  }
}

Task<void> ProgramPlayer::Guarded(Task<void> block, BlockType type) {
  try {
    co_await block;
  } catch (const engine::OperationCanceledException&) {
    // Cancellation is passed on, so that a stop isn't mistaken for a block that finished.
    throw;
  } catch (const std::exception& e) {
    Log::Error("Block {} failed: {}", TypeName(type), e.what());
  }
}

Task<void> ProgramPlayer::Dispatch(std::shared_ptr<BlockData> block) {
  switch (block->Type()) {
    case BlockType::MOVE: co_await MoveBlock(block); break;
    case BlockType::LED: co_await LedBlock(block); break;
    case BlockType::ARMS:
    case BlockType::USER_ARMS: co_await ArmsBlock(block); break;
    case BlockType::PROGRAM: co_await ProgramBlock(block); break;
    case BlockType::MEMORY_SOUND:
      Log::Info("MemorySoundBlockAction");
      // The memory blocks drive nothing here; they log and take up time, 3500 ms for this one and
      // 2000 + 1000 for MEMORY_LED.
      co_await Wait(3500, 0);
      break;
    case BlockType::MEMORY_LED:
      Log::Info("MemoryLedBlockAction");
      co_await Wait(2000, 1000);
      break;
    case BlockType::MEMORY_ARMS:
      Log::Info("MemoryArmsBlockAction");
      co_await Wait(1500, 1000);
      break;
    case BlockType::MEMORY_MOVEMENT:
      Log::Info("MemoryMovementBlockAction");
      co_await Wait(Milliseconds(block->Duration()), 1000);
      break;
    default: Log::Info("Can't execute block: {}", TypeName(block->Type())); break;
  }
}

Task<void> ProgramPlayer::DispatchCalled(std::shared_ptr<BlockData> block, ProgramPlayerUtils*) {
  // With no PROGRAM case here, a stored program that names itself runs one level deep and stops
  // there instead of recursing.
  switch (block->Type()) {
    case BlockType::MOVE: co_await MoveBlock(block); break;
    case BlockType::LED: co_await LedBlock(block); break;
    case BlockType::ARMS: co_await ArmsBlock(block); break;
    default:
      // A called program plays no user actions, memory blocks or further programs.
      Log::Info("Can't execute block: {}", TypeName(block->Type()));
      break;
  }
}

Task<void> ProgramPlayer::Wait(int milliseconds, int thenMilliseconds) {
  co_await Task<>::Delay(milliseconds);
  if (thenMilliseconds > 0) co_await Task<>::Delay(thenMilliseconds);
}

Task<void> ProgramPlayer::MoveBlock(std::shared_ptr<BlockData> block) {
  Log::Info("MoveBlockAction");
  Directions d = DirectionsOf(block->MovementType());
  Count("Move");
  float speed = static_cast<float>(block->Speed());
  IQuorControl& control = Control();
  control.LeftWheelSpeed(static_cast<float>(d.left) * speed);
  control.RightWheelSpeed(static_cast<float>(d.right) * speed);
  co_await Task<>::Delay(Milliseconds(block->Duration()));
  // Looked up again: the facade may have gone while the wheels turned.
  IQuorControl& after = Control();
  after.LeftWheelSpeed(0.0f);
  after.RightWheelSpeed(0.0f);
}

Task<void> ProgramPlayer::LedBlock(std::shared_ptr<BlockData> block) {
  Log::Info("LedBlockAction");
  Count("Led");
  // The block doesn't switch the LED back, and its Duration plays no part in the fixed 500 ms
  // wait.
  Control().Led(block->LedStatus());
  co_await Task<>::Delay(500);
}

Task<void> ProgramPlayer::ArmsBlock(std::shared_ptr<BlockData> block) {
  const std::string id = block->ActionId().value_or(std::string());
  engine::TaskCompletionSource<> done;
  Log::Info("ArmsBlockAction " + id);
  IQuorControl& control = Control();
  // Only the end of the action this block started completes it: the end of an action that the
  // block's own PlayAction stopped is announced inside that call and is not this block's.
  bool insidePlay = false;
  bool ending = false;
  // Connected before PlayAction, so an end that comes right after the call isn't missed. The
  // handler captures locals by reference, which relies on this frame staying suspended until done
  // completes.
  auto subscription =
      control.OnActionEnded().Connect([this, &id, &done, &insidePlay, &ending](const std::string& ended) {
        if (insidePlay || ending || ended != id) return;
        // The first matching end starts the 2000 ms tail and later ones are ignored: an action
        // that ends at second 5 completes the block at second 7.
        ending = true;
        CompleteAfter(done, 2000).Forget();
      });
  Count("UserArms");
  // Carries the message out of the catch block, because co_await isn't allowed inside a handler.
  std::optional<std::string> failure;
  insidePlay = true;
  try {
    control.PlayAction(id);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  insidePlay = false;
  if (failure) {
    Log::Warning("Cannot play ArmsBlockAction " + id + ": " + *failure);
    co_await Task<>::Delay(500);
    // Completed by hand, so the wait below returns at once instead of waiting for the end of an
    // action that failed to play.
    done.TrySetResult();
  }
  co_await done.Task();
}

Task<void> ProgramPlayer::CompleteAfter(engine::TaskCompletionSource<> done, int milliseconds) {
  co_await Task<>::Delay(milliseconds);
  done.TrySetResult();
}

Task<void> ProgramPlayer::ProgramBlock(std::shared_ptr<BlockData> block) {
  Log::Info("ProgramBlockAction");
  if (IsBlank(block->ProgramName())) co_return;
  std::vector<ProgramData> programs = ProgramsLoader::Instance().Load();
  Count("Program");
  auto found = std::find_if(programs.begin(), programs.end(),
                            [&](const ProgramData& p) { return p.Name == block->ProgramName(); });
  if (found == programs.end()) {
    Log::Warning("ProgramBlockAction: no stored program is called \"{}\"", *block->ProgramName());
    co_return;
  }
  // Held in this coroutine's frame across the wait, because RunColumns refers to its counters and
  // index until the called program ends.
  auto utils = std::make_shared<ProgramPlayerUtils>(*this);
  co_await utils->PlayProgramAsync(std::move(found->Columns));
}

void ProgramPlayer::LoopEnd(const std::shared_ptr<BlockData>& loopEnd, LoopState state) {
  const BlockData& block = *loopEnd;
  if (!block.Id()) {
    Log::Warning("LoopEndBlockAction: a loop end without an id does not repeat");
    return;
  }
  const std::string& id = *block.Id();
  auto entry = state.loops.find(id);
  // Count is the number of jumps back still left. LoopCount 2 allows two jumps, so the enclosed
  // columns play three times; the third arrival finds 0 and erases the entry, which lets an outer
  // loop start this one afresh.
  if (entry == state.loops.end()) entry = state.loops.emplace(id, LoopWrapper{block.LoopCount(), loopEnd}).first;
  if (entry->second.Count <= 0) {
    state.loops.erase(entry);
    return;
  }
  --entry->second.Count;
  // Stays -1 when no partner is found, and the increment in RunColumns then restarts at column 0.
  state.index = -1;
  for (size_t i = 0; i < state.columns.size(); ++i) {
    const auto& column = state.columns[i];
    if (!column || column->blocks.empty() || !column->blocks[0]) continue;
    const BlockData& head = *column->blocks[0];
    // The partner is the first column whose row 0 block shares the id; the differing type keeps a
    // LOOP_END in row 0 from matching itself.
    if (head.Id() == block.Id() && head.Type() != block.Type()) {
      state.index = static_cast<std::int32_t>(i);
      break;
    }
  }
}

void ProgramPlayer::OnDestroy() {
  // Without a run the robot is left alone; FinishRun would otherwise ask for the rest pose.
  if (!isPlaying_) return;
  // The run's routines die with this component and never resume: stop what they drive here.
  if (stop_) stop_->Cancel();
  FinishRun();
}

void ProgramPlayer::Describe(engine::PropertyTableBuilder<ProgramPlayer>& table) {
  table.Add("IsPlaying", &ProgramPlayer::IsPlaying);
  table.Add("IsForcedMove", &ProgramPlayer::IsForcedMove);
}

}  // namespace quor
