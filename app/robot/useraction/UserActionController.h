#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/robot/useraction/UserAction.h"
#include "app/robot/useraction/UserActionStripped.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class AIcontroller;
class DefaultActionBase;
class UserActionManager;
class UserActionPlayer;

// The component behind the facade's motion-capture, user-action and built-in-move operations. It owns
// the mirroring session (each tracking update of the pose driver goes to the player on its object,
// which it also drives every frame), lists, edits and deletes the stored actions through the storage
// on its object, and plays an action by id through the player, keeping the last stored action it
// played so that playing it again reads no file. Edits replace the stored file in place and move
// the action to the end of the index. Within a frame it must update after the pose driver and
// before the player (the scene builder's creation order).
class UserActionController : public engine::Component {
 public:
  // Names that begin with this prefix belong to actions the app keeps for itself; they are never listed.
  static constexpr const char* TEMP_ACTION_PREFIX = "!£$%&__[]_";  // NOLINT(readability-identifier-naming)

  // Editor fields: the built-in moves that can be played by id, in the order they are looked up.
  struct ControllerFields {
    std::vector<engine::Ref<DefaultActionBase>> DefaultActionsList;  // NOLINT(readability-identifier-naming)
  };
  ControllerFields fields;

  // Whether live and recorded motion is mirrored: the user's left arm drives the robot's left arm.
  bool MirrorMovement() const { return mirrorMovement_; }
  void MirrorMovement(bool value) { mirrorMovement_ = value; }

  // Whether a mirroring session runs.
  bool Mirroring() const { return mirroring_; }
  // Whether a recording session runs.
  bool Recording() const { return recording_; }
  // Whether the player plays a stored action or a built-in move.
  bool Simulating() const;

  // Subscribes (remove false) or unsubscribes (remove true) the tracking handler to the pose
  // driver's OnTrackingUpdated; a second subscription to the same driver does nothing.
  void SetAIControllerEvents(bool remove);
  // Starts mirroring: from the next tracked sample the robot follows the user. Throws
  // InvalidOperationException "aIcontroller not present" without a pose driver, and MirroringException
  // "Tried to start mirroring session when AI hasn't been started" or "Tried to start mirroring
  // session while already in progress"; nothing changes then.
  void StartMirroring();
  // Stops mirroring; the robot follows until the smoothed queues have run out, then the live action
  // ends with OnPlayEnded. Throws as StartMirroring, with "Tried to stop mirroring session when AI
  // hasn't been started" and "Tried to stop mirroring session when already not in progress".
  void StopMirroring();

  // Starts recording a new user action (the facade has checked that tracking and mirroring run).
  // Throws InvalidOperationException "userActionRecorder not present" without a recorder, and
  // RecordingException "Tried to start recording session while already in progress".
  void StartRecording();
  // Stops the recording and stores its samples, with the wheel moves detected meanwhile and the
  // current MirrorMovement, as a new nameless user action in the current folder (the signed-in
  // profile's, else the shared one); returns its id. Throws as StartRecording, with "Tried to stop
  // recording session when already not in progress"; a recording without samples, or one the storage
  // refuses, ends the session and the error reaches the caller.
  std::string StopRecording();

  // Raised with the id of every action that ends, as the player reports it.
  engine::Event<const std::string&>& OnPlayEnded() { return onPlayEnded_; }

  // The stored actions the user sees, in index order: none without a name, with a blank name or with
  // a name beginning with TEMP_ACTION_PREFIX.
  std::vector<UserActionStripped> GetUserActions();
  // The built-in moves of DefaultActionsList that are not hidden, in list order.
  std::vector<DefaultActionBase*> GetDefaultActions() const;
  // The stored action with this id, or none.
  std::optional<UserAction> GetUserAction(const std::string& id);
  // Deletes a stored action (forgetting it as the last played); "UserAction wasn't found" when unlisted.
  void DeleteUserAction(const std::string& id);
  // Renames a stored action. Throws InvalidOperationException "Name of saved user action can't be
  // null or empty string" for an empty name before anything is read, and "UserAction wasn't found"
  // for an id that is not stored (its file included).
  void SetUserActionName(const std::string& id, const std::string& name);
  // Moves the start of the played part; Duration follows. A later call may move the other bound.
  void SetUserActionStartTime(const std::string& id, float startTime);
  // Moves the end of the played part; Duration follows.
  void SetUserActionEndTime(const std::string& id, float endTime);
  // Sets name, both bounds and (when given) the mirror choice in one edit. Throws the name error as
  // SetUserActionName, and ArgumentException when startTime is after endTime, before anything is read.
  void SetUserActionParametersAsync(const std::string& id, const std::string& name, float startTime, float endTime,
                                    std::optional<bool> mirrored = std::nullopt);

  // PlayAction(id, 0, 0, none).
  bool PlayAction(const std::string& id);
  // Plays the stored action with this id, else the first built-in move of DefaultActionsList with it
  // (offsets and mirror unused); true when something started. Throws InvalidOperationException
  // "UserAction wasn't found" when neither exists, and what the storage throws for a file it refuses;
  // what plays then goes on.
  bool PlayAction(const std::string& id, float offsetBegin, float offsetEnd, std::optional<bool> mirrored);
  // Stops what plays (the player's Stop).
  void StopCurrentAction();
  // Returns the collision skeleton of the player's object to its rest pose; without a player, logs
  // once and does nothing, so the robot's own rest pose never fails for the model's sake.
  void ResetCollisionSkeleton();

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnCreate() override;
  // The mirroring session's per-frame update of the player.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  UserActionManager& Storage() const;
  UserActionPlayer& Player() const;
  bool warnedNoPlayer_ = false;
  // Loads an action for an edit; "UserAction wasn't found" when the id is not stored.
  UserAction LoadForEdit(const std::string& id);
  void Store(const UserAction& action);
  void OnPlayerEnded(const std::string& id);
  void OnTrackingUpdated();
  // The pose driver; InvalidOperationException "aIcontroller not present" without one.
  static AIcontroller& Driver();

  engine::Ref<UserActionPlayer> hookedPlayer_;
  engine::Ref<AIcontroller> hookedDriver_;
  engine::Event<const std::string&> onPlayEnded_;
  std::optional<UserAction> _currentAction;
  bool mirrorMovement_ = false;
  bool mirroring_ = false;
  bool recording_ = false;
};

}  // namespace quor
