/*
 * Runs live mirroring, recording, playback and editing of user actions by joining the pose driver,
 * the recorder, the player and the storage. While mirroring, tracking events hand samples to the
 * player, and a recording later takes its wheel moves from that live session. The stored action
 * played last is kept in _currentAction; edits and deletions of it drop that copy, so the next
 * play reads the storage again. SetAIControllerEvents must have subscribed to the driver before
 * samples can arrive.
 */
#include "app/robot/useraction/UserActionController.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/robot/control/MirroringException.h"
#include "app/robot/control/RecordingException.h"
#include "app/robot/defaultactions/DefaultActionBase.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionManager.h"
#include "app/robot/useraction/UserActionRecorder.h"
#include "app/robot/pose/AIcontroller.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

[[noreturn]] void NotFound() { throw engine::InvalidOperationException("UserAction wasn't found"); }

void CheckName(const std::string& name) {
  if (name.empty()) throw engine::InvalidOperationException("Name of saved user action can't be null or empty string");
}

// True for an empty text as well. The character is taken as unsigned because isspace is undefined
// for negative values, which bytes outside ASCII can have.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The cast is unchecked, so the source must be a UserActionController.
void UserActionController::CopyEditorFields(const engine::Component& source) {
  fields = static_cast<const UserActionController&>(source).fields;
}

// Remembers the player it subscribes to, so that OnDestroy unsubscribes from the same one.
void UserActionController::OnCreate() {
  if (auto* player = GetComponent<UserActionPlayer>()) {
    hookedPlayer_ = engine::Ref<UserActionPlayer>(player);
    player->OnPlayEnded().Add(this, &UserActionController::OnPlayerEnded);
  }
}

void UserActionController::OnDestroy() {
  if (UserActionPlayer* player = hookedPlayer_.Get())
    player->OnPlayEnded().Remove(this, &UserActionController::OnPlayerEnded);
  hookedPlayer_ = nullptr;
  SetAIControllerEvents(true);
}

// For calls that can't work without a driver; the event and frame handlers test Instance()
// themselves and simply return.
AIcontroller& UserActionController::Driver() {
  if (AIcontroller* driver = AIcontroller::Instance()) return *driver;
  throw engine::InvalidOperationException("aIcontroller not present");
}

bool UserActionController::Simulating() const { return Player().Simulating(); }

// Keeps at most one driver subscribed. The old one is dropped on removal or when the current
// instance has changed; the current one is then added unless already hooked, so repeated calls
// with false never add the handler twice.
void UserActionController::SetAIControllerEvents(bool remove) {
  AIcontroller* hooked = hookedDriver_.Get();
  if (remove || hooked != AIcontroller::Instance()) {
    if (hooked) hooked->OnTrackingUpdated.Remove(this, &UserActionController::OnTrackingUpdated);
    hookedDriver_ = nullptr;
  }
  if (remove) return;
  AIcontroller* driver = AIcontroller::Instance();
  if (!driver || hookedDriver_.Get() == driver) return;
  driver->OnTrackingUpdated.Add(this, &UserActionController::OnTrackingUpdated);
  hookedDriver_ = engine::Ref<AIcontroller>(driver);
}

void UserActionController::OnTrackingUpdated() {
  AIcontroller* driver = AIcontroller::Instance();
  if (!mirroring_ || !driver || !driver->IsTracking()) return;
  const auto samples = driver->UserActionSamples();
  if (!samples) return;
  const auto& s = *samples;
  // The samples are matched to the player's parameters by position alone, so both orders must
  // agree.
  Player().Play(*s[0], *s[1], *s[2], *s[3], *s[4], *s[5], *s[6], *s[7], *s[8], *s[9]);
}

// Works under the same two conditions as OnTrackingUpdated, mirroring and tracking.
void UserActionController::OnUpdate() {
  if (!mirroring_) return;
  AIcontroller* driver = AIcontroller::Instance();
  if (driver && driver->IsTracking()) Player().PlayUpdate();
}

// Only sets the flag, after both checks; the samples themselves come with later tracking events.
void UserActionController::StartMirroring() {
  if (!Driver().Playing()) throw MirroringException("Tried to start mirroring session when AI hasn't been started");
  if (mirroring_) throw MirroringException("Tried to start mirroring session while already in progress");
  mirroring_ = true;
  engine::Log::Info("Mirroring started");
}

void UserActionController::StopMirroring() {
  if (!Driver().Playing()) throw MirroringException("Tried to stop mirroring session when AI hasn't been started");
  if (!mirroring_) throw MirroringException("Tried to stop mirroring session when already not in progress");
  // Looked up before the flag is cleared, so a missing player throws while the session still
  // counts as running.
  UserActionPlayer& player = Player();
  mirroring_ = false;
  player.StopLive();
  engine::Log::Info("Mirroring stopped");
}

void UserActionController::OnPlayerEnded(const std::string& id) { onPlayEnded_.Raise(id); }

UserActionManager& UserActionController::Storage() const {
  auto* storage = GetComponent<UserActionManager>();
  if (storage == nullptr) throw engine::InvalidOperationException("userActionManager not present");
  return *storage;
}

UserActionPlayer& UserActionController::Player() const {
  auto* player = GetComponent<UserActionPlayer>();
  if (player == nullptr) throw engine::InvalidOperationException("userActionPlayer not present");
  return *player;
}

// Lists only actions with a visible name that doesn't begin with TEMP_ACTION_PREFIX. The others
// stay stored and can still be fetched by id.
std::vector<UserActionStripped> UserActionController::GetUserActions() {
  auto entries = Storage().RetrieveUserActions();
  const std::size_t prefix = std::strlen(TEMP_ACTION_PREFIX);
  std::erase_if(entries, [prefix](const UserActionStripped& e) {
    const auto& name = e.Name();
    // The tests run in this order because the name may be absent. A name shorter than the prefix
    // compares unequal and is kept.
    return !name || IsBlank(*name) || name->compare(0, prefix, TEMP_ACTION_PREFIX) == 0;
  });
  return entries;
}

// Hidden moves are left out of this list only; PlayAction still finds them by id.
std::vector<DefaultActionBase*> UserActionController::GetDefaultActions() const {
  std::vector<DefaultActionBase*> moves;
  for (const auto& ref : fields.DefaultActionsList) {
    DefaultActionBase* move = ref.Get();
    if (move != nullptr && !move->Hidden()) moves.push_back(move);
  }
  return moves;
}

std::optional<UserAction> UserActionController::GetUserAction(const std::string& id) {
  return Storage().GetUserAction(id);
}

void UserActionController::DeleteUserAction(const std::string& id) {
  // Otherwise PlayAction would go on playing the deleted action from memory.
  if (_currentAction && _currentAction->Id() == id) _currentAction.reset();
  Storage().DeleteUserAction(id);
}

// Gives the setters their own copy to change, which has no effect until Store writes it. An action
// that comes back under another id counts as not found.
UserAction UserActionController::LoadForEdit(const std::string& id) {
  auto action = Storage().GetUserAction(id);
  if (!action || action->Id() != id) NotFound();
  return std::move(*action);
}

// The cached copy is dropped before the write, so a write that throws costs no more than a reload.
void UserActionController::Store(const UserAction& action) {
  if (_currentAction && _currentAction->Id() == action.Id()) _currentAction.reset();
  Storage().ReplaceUserAction(action);
}

void UserActionController::SetUserActionName(const std::string& id, const std::string& name) {
  CheckName(name);
  UserAction action = LoadForEdit(id);
  action.Name(name);
  Store(action);
}

// The start isn't compared with the end, since moving both bounds one at a time may pass through a
// reversed span. With an end of 5, a start of 2 gives a duration of 3.
void UserActionController::SetUserActionStartTime(const std::string& id, float startTime) {
  UserAction action = LoadForEdit(id);
  action.StartTime(startTime);
  action.Duration(action.EndTime() - startTime);
  Store(action);
}

void UserActionController::SetUserActionEndTime(const std::string& id, float endTime) {
  UserAction action = LoadForEdit(id);
  action.EndTime(endTime);
  action.Duration(endTime - action.StartTime());
  Store(action);
}

// The work is finished when this returns. Name and bounds are checked before loading, so a refused
// call changes nothing. Equal bounds pass with a duration of 0, while a NaN bound is refused
// because the comparison is negated. Without a mirrored value the stored choice stays.
void UserActionController::SetUserActionParametersAsync(const std::string& id, const std::string& name, float startTime,
                                                        float endTime, std::optional<bool> mirrored) {
  CheckName(name);
  // Both bounds come together here, so a reversed pair is a caller's mistake rather than a step of
  // moving one bound after the other.
  if (!(startTime <= endTime))
    throw engine::ArgumentException("The start of a user action's played part must not come after its end.");
  UserAction action = LoadForEdit(id);
  action.Name(name);
  action.StartTime(startTime);
  action.EndTime(endTime);
  action.Duration(endTime - startTime);
  if (mirrored) action.Mirrored(*mirrored);
  Store(action);
}

namespace {

UserActionRecorder& Recorder() {
  if (UserActionRecorder* recorder = UserActionRecorder::Instance()) return *recorder;
  throw engine::InvalidOperationException("userActionRecorder not present");
}

}  // namespace

void UserActionController::StartRecording() {
  UserActionRecorder& recorder = Recorder();
  if (recording_) throw RecordingException("Tried to start recording session while already in progress");
  recorder.StartRecording();
  // Set only once the recorder has started, so a start that throws leaves no session open.
  recording_ = true;
  engine::Log::Info("Recording started");
}

std::string UserActionController::StopRecording() {
  UserActionRecorder& recorder = Recorder();
  if (!recording_) throw RecordingException("Tried to stop recording session when already not in progress");
  // However the rest goes, the session is over: the recorder no longer samples.
  recording_ = false;
  UserAction action = recorder.StopRecording();
  // The wheel moves carry the live session's clock, which starts at the first tracked sample after
  // mirroring began and so may run well ahead of the recording's; they move onto the recording's
  // clock first, so that the moves made during the recording are kept and replay at their moment.
  auto moves = std::make_shared<RobotRotationList>();
  // The hooked player is optional here: without one the recording is saved with an empty list of
  // moves.
  if (const UserActionPlayer* player = hookedPlayer_.Get()) {
    // If the live session began at 100 and the recording at 130, the shift is -30, and a move at
    // 42 to 44 on the live clock becomes 12 to 14.
    const float shift = player->LiveStartTime() - recorder.StartTime();
    for (RobotRotation move : player->LiveRotations()) {
      move.TimeStampBegin += shift;
      move.TimeStampEnd += shift;
      // Only the beginning decides, and it must lie strictly inside the span. A kept move may run
      // past the end and isn't shortened.
      if (move.TimeStampBegin > action.StartTime() && move.TimeStampBegin < action.EndTime()) moves->push_back(move);
    }
  }
  action.RotationList(std::move(moves));
  action.Mirrored(mirrorMovement_);
  Storage().SaveUserAction(action);
  engine::Log::Info("Recording stopped");
  return action.Id();
}

bool UserActionController::PlayAction(const std::string& id) { return PlayAction(id, 0, 0, std::nullopt); }

// Tries the cached action, then the storage, then the default moves. It returns true or throws,
// never false. The offsets and the mirror choice reach stored actions only; a default move is
// played without them.
bool UserActionController::PlayAction(const std::string& id, float offsetBegin, float offsetEnd,
                                      std::optional<bool> mirrored) {
  UserActionPlayer& player = Player();
  if (_currentAction && _currentAction->Id() == id) {
    player.Play(*_currentAction, offsetBegin, offsetEnd, mirrored);
    return true;
  }
  auto loaded = Storage().GetUserAction(id);
  if (!loaded) {
    for (const auto& ref : fields.DefaultActionsList) {
      DefaultActionBase* move = ref.Get();
      if (move != nullptr && move->Id() == id) {
        player.PlayDefaultAction(*move);
        return true;
      }
    }
    // Doesn't return, so an action is certain to be loaded below.
    NotFound();
  }
  if (loaded->Id() != id) NotFound();
  // Played before it is cached, so an action the player refuses is not kept as the current one.
  player.Play(*loaded, offsetBegin, offsetEnd, mirrored);
  _currentAction = std::move(loaded);
  return true;
}

// _currentAction is kept, so playing the same id again needs no read from the storage.
void UserActionController::StopCurrentAction() { Player().Stop(); }

// Looks the player up directly because Player() would throw; here a missing one is only logged,
// and the flag keeps repeated calls from logging it again.
void UserActionController::ResetCollisionSkeleton() {
  if (auto* player = GetComponent<UserActionPlayer>()) {
    player->ResetCollisionSkeleton();
  } else if (!warnedNoPlayer_) {
    warnedNoPlayer_ = true;
    engine::Log::Warning("{} has no user-action player; the collision skeleton is not reset.", Name());
  }
}

}  // namespace quor
