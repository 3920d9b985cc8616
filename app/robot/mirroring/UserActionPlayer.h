#pragma once

#include <optional>
#include <string>

#include "app/robot/useraction/UserAction.h"
#include "engine/async/Routine.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class BleRobot;
class DefaultActionBase;

// Plays actions on the robot through the transport on its object: stored user actions, whose
// samples it replays frame by frame through the arm-angle and servo rules of live mirroring together
// with their wheel moves, and built-in moves, whose own routine it starts and times. At most one
// action plays at a time: a new one ends the running one first, with its end event.
//
// Whatever way an action ends, OnPlayEnded is raised once with its id. A drive move that is stopped,
// cut or ends leaves the wheels at 0; an arm move leaves them alone. A built-in move's routine may
// outlive its announced end (its last steps come after its duration); the player keeps its handle,
// so a stop or the next play ends that routine too, without a second end event.
class UserActionPlayer : public engine::Component {
 public:
  // Degrees a servo channel must change by before it is sent again.
  static constexpr float MovementThreshold = 12;

  // Editor fields: the length of a turn on the spot and of a straight drive, in seconds.
  struct PlayerFields {
    float rotation360time = 3.7f;  // NOLINT(readability-identifier-naming)
    float movementTime = 1;        // NOLINT(readability-identifier-naming)
  };
  PlayerFields fields;

  // Whether a stored action or a built-in move is playing.
  bool Simulating() const { return simulating_; }
  // The wheel moves of what plays (none when the action has none).
  const UserAction::RotationListPtr& RotationList() const { return rotationList_; }
  // Raised once per action that ends, with its id.
  engine::Event<const std::string&>& OnPlayEnded() { return onPlayEnded_; }

  // Replays a stored action from StartTime + offSetBegin to EndTime - offSetEnd, its arms swapped
  // when mirrored says so (absent: as the action was recorded). Throws ArgumentException, before
  // what plays is ended, when the shoulder and wrist lists are missing, empty or of unequal length.
  void Play(const UserAction& userAction, float offSetBegin, float offSetEnd, std::optional<bool> mirrored);
  // Ends what plays and starts a built-in move's routine with its end timer.
  void PlayDefaultAction(DefaultActionBase& defaultAction);
  // Stops what plays. Throws InvalidOperationException "Tried to stop action when no action was
  // playing" when nothing does.
  void Stop();

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The four servo channels in the tracker's sides: yaw and pitch of each arm.
  struct Channels {
    float leftYaw, leftPitch, rightPitch, rightYaw;
  };

  BleRobot* Robot();
  void ResetSession();
  // Ends what plays before a new start; false when nothing did.
  bool EndCurrent();
  void EndDefaultAction();
  void StopLeftoverMoveRoutine();
  void SetWheels(float left, float right);
  Channels ChannelsAt(float t) const;
  void SendServos(const Channels& channels);
  void MirrorRotate(float t);
  engine::Routine Replay();
  engine::Routine DefaultActionTimer(bool drive);

  engine::Ref<BleRobot> bleRobot_;
  engine::Event<const std::string&> onPlayEnded_;
  bool simulating_ = false;
  bool calculating_ = false;
  bool ended_ = true;
  bool mirrored_ = false;
  std::string currentId_;
  bool playingDefault_ = false;
  bool playingDrive_ = false;
  // The replay, or the end timer of a built-in move.
  engine::RoutineHandle currentRoutine_;
  // The built-in move's own routine, kept until it returns even after the move's end.
  engine::RoutineHandle currentDefaultRoutine_;
  // The stored action's lists; the id they belong to, so a second replay of it keeps them.
  std::string listsId_;
  UserAction::LandmarkListPtr rightShoulderLandmarks_, leftShoulderLandmarks_;
  UserAction::LandmarkListPtr rightWristLandmarks_, leftWristLandmarks_;
  UserAction::RotationListPtr rotationList_;
  std::optional<RobotRotation> currentRotationSimulated_;
  float startSimulationTime_ = 0, endSimulationTime_ = 0;
  float offsetBegin_ = 0, offsetEnd_ = 0;
  float currentTime_ = 0, endTime_ = 0;
  // Last sent value of each channel: left yaw, left pitch, right yaw, right pitch.
  float leftShoulderOldValue_ = 1000, leftArmOldValue_ = 1000, rightShoulderOldValue_ = 1000, rightArmOldValue_ = 1000;
};

}  // namespace quor
