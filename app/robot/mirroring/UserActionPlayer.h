#pragma once

#include <optional>
#include <string>

#include "app/robot/mirroring/LiveMotion.h"
#include "app/robot/useraction/UserAction.h"
#include "engine/async/Routine.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class BleRobot;
class CollisionSkeletonController;
class DefaultActionBase;

// Turns body landmarks into robot commands through the transport on its object. Live: while
// mirroring runs, each tracking sample adds arm angles and hip measures to smoothed queues, and every
// frame the smoothed angles drive the four servos when they changed enough, while turns and steps of
// the user's body become timed wheel moves. Replay: stored user actions, whose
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

  // One live sample in the tracker's sides, unswapped: starts a live session when none (and no
  // replay) is active. Ignored while a stored action or a built-in move plays, so that the live
  // stream neither fights the move for the servos nor mixes into its lists.
  void Play(const TimedLandmark& rightHipLandmark, const TimedLandmark& leftHipLandmark,
            const TimedLandmark& rightShoulderLandmark, const TimedLandmark& leftShoulderLandmark,
            const TimedLandmark& rightElbowLandmark, const TimedLandmark& leftElbowLandmark,
            const TimedLandmark& rightWristLandmark, const TimedLandmark& leftWristLandmark,
            const TimedLandmark& rightHipLandmark2D, const TimedLandmark& leftHipLandmark2D);
  // The frame's live work: turn detection, step detection, then the servo update. Does nothing while
  // a stored action or a built-in move plays.
  void PlayUpdate();
  // Tells the live session to end once its queues have run out; the end raises OnPlayEnded with an
  // empty id.
  void StopLive();
  // The live-session clock the detected wheel moves are stamped with, in seconds.
  float LiveClock() const { return timer_; }
  // The frame-clock time at which the current (or last) live session started: a wheel move stamped
  // t happened at frame time LiveStartTime() + t.
  float LiveStartTime() const { return liveStartTime_; }
  // The wheel moves detected in the current (or last) live session, in detection order.
  const RobotRotationList& LiveRotations() const { return *liveRotationList_; }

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
  // Returns the collision skeleton on this object to its rest pose; without one, logs once and does
  // nothing.
  void ResetCollisionSkeleton();

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnStart() override;
  // The live session's per-frame step: the clock, its wheel moves and its end.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  using Channels = ArmChannels;

  BleRobot* Robot();
  // The collision skeleton on this object, or null (logged once) when the scene gave it none: the
  // arms still move without their model.
  CollisionSkeletonController* Skeleton();
  void ResetSession();
  void StartLiveSession();
  // Whether a stored action or a built-in move plays, counting a built-in move's last steps after
  // its announced end.
  bool PlayingMove() const { return simulating_ || currentDefaultRoutine_.IsRunning(); }
  bool MirrorMovement();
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
  engine::Ref<CollisionSkeletonController> collisionSkeleton_;
  bool warnedNoSkeleton_ = false;
  LiveMotion live_;
  // The live-session clock, seconds.
  float timer_ = 0;
  float liveStartTime_ = 0;
  // The wheel moves detected while mirroring; a new list per live session, never a stored action's.
  UserAction::RotationListPtr liveRotationList_ = std::make_shared<RobotRotationList>();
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
  UserAction::RotationListPtr cachedRotationList_;
  // The wheel moves of what plays: the live session's or the stored action's.
  UserAction::RotationListPtr rotationList_;
  std::optional<RobotRotation> currentRotationSimulated_;
  float startSimulationTime_ = 0, endSimulationTime_ = 0;
  float offsetBegin_ = 0, offsetEnd_ = 0;
  float currentTime_ = 0, endTime_ = 0;
  // Last sent value of each channel: left yaw, left pitch, right yaw, right pitch.
  float leftShoulderOldValue_ = 1000, leftArmOldValue_ = 1000, rightShoulderOldValue_ = 1000, rightArmOldValue_ = 1000;
};

}  // namespace quor
