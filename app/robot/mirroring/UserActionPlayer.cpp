/*
 * Drives the robot's servos and wheels from live samples, stored actions and built-in moves. Live
 * samples go into live_ through Play, PlayUpdate reads them back as servo angles and timed wheel
 * moves, and OnUpdate runs those moves and closes the session. Stored actions and built-in moves
 * run as routines instead, and live samples are ignored meanwhile. Live mirroring and replay share
 * SendServos and MirrorRotate. Starting a stored or built-in action goes through EndCurrent and
 * ResetSession before its own state is set, because ResetSession clears the playing flags.
 */
#include "app/robot/mirroring/UserActionPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/robot/BleRobot.h"
#include "app/robot/collision/CollisionSkeletonController.h"
#include "app/robot/defaultactions/DefaultActionBase.h"
#include "app/robot/mirroring/ArmAngles.h"
#include "app/robot/useraction/UserActionController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace quor {

namespace {

// The sample must have a position, since it is dereferenced unchecked; the live Play and
// CheckReplayable test this beforehand.
engine::Vector3 VectorOf(const TimedLandmark& sample) {
  const auto& v = *sample.Landmark();
  return {v.X, v.Y, v.Z};
}

// Both indices must lie inside the list. Equal indices give the sample itself, which covers times
// before the first and after the last sample.
engine::Vector3 Between(const TimedLandmarkList& list, std::size_t prev, std::size_t next, float f) {
  const engine::Vector3 a = VectorOf(list[prev]);
  if (prev == next) return a;
  return engine::Vector3::Lerp(a, VectorOf(list[next]), f);
}

// Replay reads the shoulder and wrist lists by one index, so they must be there and of one length.
void CheckReplayable(const UserAction& action) {
  const UserAction::LandmarkListPtr lists[] = {action.RightShoulderLandmarks(), action.LeftShoulderLandmarks(),
                                               action.RightWristLandmarks(), action.LeftWristLandmarks()};
  for (const auto& list : lists) {
    if (!list || list->empty() || list->size() != lists[0]->size())
      throw engine::ArgumentException("The user action " + action.Id() +
                                      " cannot be replayed: its shoulder and wrist samples are missing or of "
                                      "unequal length.");
    for (const auto& sample : *list) {
      if (!sample.Landmark())
        throw engine::ArgumentException("The user action " + action.Id() +
                                        " cannot be replayed: a sample has no position.");
    }
  }
}

}  // namespace

void UserActionPlayer::CopyEditorFields(const engine::Component& source) {
  fields = static_cast<const UserActionPlayer&>(source).fields;
}

void UserActionPlayer::OnStart() {
  bleRobot_ = engine::Ref<BleRobot>(GetComponent<BleRobot>());
  collisionSkeleton_ = engine::Ref<CollisionSkeletonController>(GetComponent<CollisionSkeletonController>());
  ended_ = true;
}

void UserActionPlayer::OnDestroy() { StopAllRoutines(); }

bool UserActionPlayer::MirrorMovement() {
  // The controller beside the player holds the facade's MirrorMovement.
  const auto* controller = GetComponent<UserActionController>();
  return controller != nullptr && controller->MirrorMovement();
}

void UserActionPlayer::StartLiveSession() {
  currentId_.clear();
  liveRotationList_ = std::make_shared<RobotRotationList>();
  // Both pointers share one list, so a move that PlayUpdate appends is found by MirrorRotate on
  // its next search.
  rotationList_ = liveRotationList_;
  ResetSession();
  live_.Reset();
  timer_ = 0;
  liveStartTime_ = static_cast<float>(engine::Time::TimeSinceStart());
  // This must follow ResetSession, which clears the flag; otherwise each sample would start a new
  // session.
  calculating_ = true;
  simulating_ = false;
}

void UserActionPlayer::Play(const TimedLandmark& rightHipLandmark, const TimedLandmark& leftHipLandmark,
                            const TimedLandmark& rightShoulderLandmark, const TimedLandmark& leftShoulderLandmark,
                            const TimedLandmark&, const TimedLandmark&, const TimedLandmark& rightWristLandmark,
                            const TimedLandmark& leftWristLandmark, const TimedLandmark& rightHipLandmark2D,
                            const TimedLandmark& leftHipLandmark2D) {
  if (PlayingMove()) return;
  const TimedLandmark* all[] = {&rightHipLandmark,   &leftHipLandmark,   &rightShoulderLandmark, &leftShoulderLandmark,
                                &rightWristLandmark, &leftWristLandmark, &rightHipLandmark2D,    &leftHipLandmark2D};
  for (const TimedLandmark* sample : all)
    if (!sample->Landmark()) return;
  mirrored_ = MirrorMovement();
  if (!calculating_) StartLiveSession();
  // The elbows are not needed for the arm angles: shoulder to wrist gives the arm's direction.
  LiveMotion::Sample s;
  s.rightHip = VectorOf(rightHipLandmark);
  s.leftHip = VectorOf(leftHipLandmark);
  s.rightShoulder = VectorOf(rightShoulderLandmark);
  s.leftShoulder = VectorOf(leftShoulderLandmark);
  s.rightWrist = VectorOf(rightWristLandmark);
  s.leftWrist = VectorOf(leftWristLandmark);
  s.rightHip2DX = rightHipLandmark2D.Landmark()->X;
  s.leftHip2DX = leftHipLandmark2D.Landmark()->X;
  live_.Add(s);
}

void UserActionPlayer::PlayUpdate() {
  if (PlayingMove() || !calculating_) return;
  // The turn is added before the step, and MirrorRotate takes the first entry that covers the
  // time, so of a turn and a step found in the same frame the turn is preferred.
  if (auto turn = live_.DetectTurn(timer_, fields.rotation360time)) liveRotationList_->push_back(*turn);
  if (auto step = live_.DetectStep(timer_, fields.movementTime)) liveRotationList_->push_back(*step);
  if (auto arms = live_.Arms()) SendServos(*arms);
}

// Only marks the end: OnUpdate keeps running the wheel moves until the queues have run out, then
// closes the session.
void UserActionPlayer::StopLive() { ended_ = true; }

void UserActionPlayer::OnUpdate() {
  timer_ += engine::Time::DeltaTime();
  // A replay calls MirrorRotate with its own time, so the live clock must not drive the wheels as
  // well.
  if (!calculating_ || simulating_) return;
  MirrorRotate(timer_);
  if (ended_ && live_.RunOut()) {
    calculating_ = false;
    SetWheels(0, 0);
    onPlayEnded_.Raise(currentId_);
    engine::Log::Info("Live action ended");
  }
}

BleRobot* UserActionPlayer::Robot() {
  if (!bleRobot_) bleRobot_ = engine::Ref<BleRobot>(GetComponent<BleRobot>());
  BleRobot* robot = bleRobot_.Get();
  if (robot == nullptr) throw engine::InvalidOperationException("bleRobot not present");
  return robot;
}

CollisionSkeletonController* UserActionPlayer::Skeleton() {
  if (!collisionSkeleton_)
    collisionSkeleton_ = engine::Ref<CollisionSkeletonController>(GetComponent<CollisionSkeletonController>());
  CollisionSkeletonController* skeleton = collisionSkeleton_.Get();
  if (skeleton == nullptr && !warnedNoSkeleton_) {
    warnedNoSkeleton_ = true;
    engine::Log::Warning("{} has no collision skeleton; the arms are driven without their model.", Name());
  }
  return skeleton;
}

void UserActionPlayer::ResetCollisionSkeleton() {
  if (CollisionSkeletonController* skeleton = Skeleton()) skeleton->ResetPose();
}

// Puts the shared playing state back to idle. Callers set their times and flags afterwards, since
// anything set earlier among these fields is lost.
void UserActionPlayer::ResetSession() {
  currentRotationSimulated_.reset();
  simulating_ = false;
  ended_ = false;
  calculating_ = false;
  offsetBegin_ = offsetEnd_ = 0;
  startSimulationTime_ = endSimulationTime_ = 0;
  // 1000 lies far outside the arm angles, so the first pose after a reset differs by more than the
  // threshold and all four channels are sent.
  leftShoulderOldValue_ = leftArmOldValue_ = rightShoulderOldValue_ = rightArmOldValue_ = 1000;
}

void UserActionPlayer::SetWheels(float left, float right) {
  BleRobot* robot = Robot();
  robot->SetLeftMotorSpeed(left);
  robot->SetRightMotorSpeed(right);
}

void UserActionPlayer::StopLeftoverMoveRoutine() {
  if (currentDefaultRoutine_.IsRunning()) StopRoutine(currentDefaultRoutine_);
  currentDefaultRoutine_ = {};
}

void UserActionPlayer::EndDefaultAction() {
  // The timer goes first, so it cannot raise the end event a second time.
  StopRoutine(currentRoutine_);
  currentRoutine_ = {};
  StopLeftoverMoveRoutine();
  playingDefault_ = false;
  calculating_ = false;
  simulating_ = false;
  // A drive move cut short would leave the wheels turning with nothing to stop them.
  if (playingDrive_) SetWheels(0, 0);
  playingDrive_ = false;
  onPlayEnded_.Raise(currentId_);
  engine::Log::Info("Action ended");
}

bool UserActionPlayer::EndCurrent() {
  if (currentRoutine_.IsRunning()) {
    if (playingDefault_) {
      EndDefaultAction();
    } else {
      calculating_ = false;
      StopRoutine(currentRoutine_);
      currentRoutine_ = {};
      simulating_ = false;
      SetWheels(0, 0);
      onPlayEnded_.Raise(currentId_);
      engine::Log::Info("Action ended");
    }
    return true;
  }
  // A built-in move whose end was announced may still be running its last steps: it ends silently.
  const bool leftover = currentDefaultRoutine_.IsRunning();
  StopLeftoverMoveRoutine();
  // True for a leftover routine too, so Stop does not throw during a built-in move's last steps.
  return leftover;
}

void UserActionPlayer::Stop() {
  if (!EndCurrent()) throw engine::InvalidOperationException("Tried to stop action when no action was playing");
}

void UserActionPlayer::Play(const UserAction& userAction, float offSetBegin, float offSetEnd,
                            std::optional<bool> mirrored) {
  engine::Log::Info("Mirrored: " + std::string(mirrored ? (*mirrored ? "True" : "False") : ""));
  CheckReplayable(userAction);
  // Called for its exception: without a robot this throws while the running action is still
  // untouched.
  Robot();
  EndCurrent();
  ResetSession();
  // The samples of an id never change, so a second replay keeps the lists it already holds.
  if (listsId_ != userAction.Id() || !rightShoulderLandmarks_) {
    rightShoulderLandmarks_ = userAction.RightShoulderLandmarks();
    leftShoulderLandmarks_ = userAction.LeftShoulderLandmarks();
    rightWristLandmarks_ = userAction.RightWristLandmarks();
    leftWristLandmarks_ = userAction.LeftWristLandmarks();
    cachedRotationList_ = userAction.RotationList();
    listsId_ = userAction.Id();
  }
  // Set on every call, also for a cached id, because a live session may have pointed it at its own
  // list.
  rotationList_ = cachedRotationList_;
  startSimulationTime_ = userAction.StartTime();
  endSimulationTime_ = userAction.EndTime();
  currentId_ = userAction.Id();
  mirrored_ = mirrored.value_or(userAction.Mirrored());
  offsetBegin_ = offSetBegin;
  offsetEnd_ = offSetEnd;
  // With an action from 0 to 5 s, a begin offset of 0.5 and an end offset of 1 replay 0.5 to 4.
  // Offsets that leave no time skip the loop in Replay, which then goes straight to its closing
  // steps.
  currentTime_ = startSimulationTime_ + offSetBegin;
  endTime_ = endSimulationTime_ - offSetEnd;
  currentRotationSimulated_.reset();
  simulating_ = true;
  calculating_ = true;
  playingDefault_ = false;
  playingDrive_ = false;
  currentRoutine_ = StartRoutine(Replay());
  engine::Log::Info("Action started");
}

// Steps currentTime_ by the frame time, so a slow frame skips samples rather than stretching the
// action.
engine::Routine UserActionPlayer::Replay() {
  while (currentTime_ < endTime_) {
    SendServos(ChannelsAt(currentTime_));
    MirrorRotate(currentTime_);
    currentTime_ += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  ended_ = true;
  calculating_ = false;
  SetWheels(0, 0);
  // The handle is dropped before the event is raised, so a handler that starts the next action
  // does not make EndCurrent end this one again.
  currentRoutine_ = {};
  simulating_ = false;
  // The rest pose comes before the end event, so that a handler which starts the next action is not
  // undone by it.
  Robot()->ResetStatus(false);
  ResetCollisionSkeleton();
  onPlayEnded_.Raise(currentId_);
  engine::Log::Info("Action ended");
}

UserActionPlayer::Channels UserActionPlayer::ChannelsAt(float t) const {
  // The right shoulder's stamps stand for all four lists and must ascend, as the binary search
  // relies on that order.
  const auto& times = *rightShoulderLandmarks_;
  // The last sample before t, and the one after it.
  std::size_t prev = 0;
  std::size_t next = 0;
  const auto firstNotBelow =
      std::lower_bound(times.begin(), times.end(), t, [](const TimedLandmark& s, float v) { return s.Time() < v; });
  // For stamps 0, 0.1 and 0.2 and a t of 0.15, the search stops at index 2, giving prev 1, next 2
  // and f 0.5. At or before the first stamp both stay 0, and past the last both are 2.
  if (firstNotBelow != times.begin()) {
    prev = static_cast<std::size_t>(firstNotBelow - times.begin()) - 1;
    next = std::min(prev + 1, times.size() - 1);
  }
  const float span = times[next].Time() - times[prev].Time();
  const float f = span > 0 ? std::clamp((t - times[prev].Time()) / span, 0.0f, 1.0f) : 0.0f;
  if (span <= 0) next = prev;

  const engine::Vector3 rightShoulder = Between(*rightShoulderLandmarks_, prev, next, f);
  const engine::Vector3 rightWrist = Between(*rightWristLandmarks_, prev, next, f);
  const engine::Vector3 leftShoulder = Between(*leftShoulderLandmarks_, prev, next, f);
  const engine::Vector3 leftWrist = Between(*leftWristLandmarks_, prev, next, f);
  const ArmAngles right = ArmAngles::Of(ArmAngles::Normalized(rightShoulder - rightWrist));
  const ArmAngles left = ArmAngles::Of(ArmAngles::Normalized(leftShoulder - leftWrist));
  // The lists are stored crosswise: the stored right arm is the tracker's left arm.
  return {right.yaw, right.pitch, left.pitch, left.yaw};
}

void UserActionPlayer::SendServos(const Channels& c) {
  BleRobot* robot = Robot();
  // The arm model follows every computed pose, sent or not, so it is never behind the servos. Its
  // answer and its overlap flag hold nothing back: an arm that touches something still moves.
  if (CollisionSkeletonController* skeleton = Skeleton())
    skeleton->CheckCollisions(c.leftYaw, c.leftPitch, c.rightYaw, c.rightPitch);
  // Each channel goes out only when it moved by more than the threshold since it was last sent.
  auto changed = [](float value, float& last) {
    // The last value is updated only on sending, so slow drift adds up: after 40 was sent, 52 is
    // held back and 53 goes out.
    if (std::fabs(value - last) <= MovementThreshold) return false;
    last = value;
    return true;
  };
  // Mirroring swaps the arms by swapping servos, first with fourth and second with third, while
  // the angle keeps its sign and offset. A left yaw of 30 goes out as -30 to the first servo, or
  // to the fourth when mirrored.
  if (changed(c.leftYaw, leftShoulderOldValue_)) {
    mirrored_ ? robot->SetFourthServoMotor(-c.leftYaw) : robot->SetFirstServoMotor(-c.leftYaw);
  }
  if (changed(c.leftPitch, leftArmOldValue_)) {
    mirrored_ ? robot->SetThirdServoMotor(90 - c.leftPitch) : robot->SetSecondServoMotor(90 - c.leftPitch);
  }
  if (changed(c.rightPitch, rightArmOldValue_)) {
    mirrored_ ? robot->SetSecondServoMotor(90 - c.rightPitch) : robot->SetThirdServoMotor(90 - c.rightPitch);
  }
  if (changed(c.rightYaw, rightShoulderOldValue_)) {
    mirrored_ ? robot->SetFirstServoMotor(c.rightYaw) : robot->SetFourthServoMotor(c.rightYaw);
  }
}

void UserActionPlayer::MirrorRotate(float t) {
  const float s = mirrored_ ? -1.0f : 1.0f;
  if (currentRotationSimulated_) {
    const RobotRotation& move = *currentRotationSimulated_;
    if (move.TimeStampBegin <= t && t < move.TimeStampEnd) {
      if (move.Rotation) {
        // A turn with Direction 1 sets the wheels to -3 and 3, or to 3 and -3 when mirrored. The
        // straight drive below ignores mirroring, since swapping the sides does not change forward
        // and back.
        SetWheels(s * move.Direction * -3, s * move.Direction * 3);
      } else {
        SetWheels(move.Direction * 3, move.Direction * 3);
      }
      return;
    }
    // Reached at exactly the end time, or before the begin: the wheels stop, and the move is kept
    // until t has passed its end.
    if (t <= move.TimeStampEnd) {
      SetWheels(0, 0);
      return;
    }
  }
  SetWheels(0, 0);
  currentRotationSimulated_.reset();
  if (!rotationList_) return;
  for (const auto& move : *rotationList_) {
    if (move.TimeStampBegin <= t && t < move.TimeStampEnd) {
      // A copy, so appending to the live list cannot invalidate the move being driven. The wheels
      // were set to 0 above and start turning on the next call.
      currentRotationSimulated_ = move;
      break;
    }
  }
}

void UserActionPlayer::PlayDefaultAction(DefaultActionBase& defaultAction) {
  BleRobot* robot = Robot();
  EndCurrent();
  ResetSession();
  currentId_ = defaultAction.Id();
  endTime_ = defaultAction.Duration();
  playingDefault_ = true;
  // Hidden decides whether the move counts as a drive, and so whether its end stops the wheels.
  playingDrive_ = defaultAction.Hidden();
  currentDefaultRoutine_ = StartRoutine(defaultAction.Play(*robot));
  currentRoutine_ = StartRoutine(DefaultActionTimer(playingDrive_));
}

// The drive flag is passed in because playingDrive_ is already cleared when the wheels are
// stopped.
engine::Routine UserActionPlayer::DefaultActionTimer(bool drive) {
  simulating_ = true;
  co_await engine::WaitForSeconds(endTime_);
  ended_ = true;
  calculating_ = false;
  // The move's own routine is left to finish its last steps; its handle stays, so a stop still reaches it.
  currentRoutine_ = {};
  playingDefault_ = false;
  playingDrive_ = false;
  simulating_ = false;
  if (drive) SetWheels(0, 0);
  onPlayEnded_.Raise(currentId_);
  engine::Log::Info("Default Action ended");
}

}  // namespace quor
