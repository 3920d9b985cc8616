/*
 * Declares the robot's control surface as pure virtual calls, so features depend on this interface
 * and not on the transport, action controller or pose driver behind it. Commands go in through
 * methods, and results come back through getters, tasks and events. The sessions nest: QuorControl
 * lets a recording start only while pose tracking runs and mirroring is on, and refuses to stop
 * tracking until both have ended.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/robot/LedStatus.h"
#include "app/robot/useraction/UserAction.h"
#include "app/robot/useraction/UserActionStripped.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"

namespace quor {

// A forward declaration is enough, as the interface only passes pointers to this type.
class DefaultActionBase;

// The one interface through which every feature drives the robot: connection, wheels, arms, LED,
// rest pose, calibration offsets, pose tracking, mirroring, recording, user actions and built-in
// moves, with their events. Reached as QuorControlManager::Instance()->QuorControl().
class IQuorControl {
 public:
  // The name prefix of temporary user actions, which are never listed.
  static constexpr const char* TEMP_ACTION_PREFIX = "!£$%&__[]_";

  virtual ~IQuorControl() = default;

  // Link.
  virtual engine::Task<bool> CheckPermissionAsync() = 0;
  virtual void StartConnecting() = 0;
  virtual void StopConnecting() = 0;
  // QuorControl raises it with the link state read at that moment, so a handler needs no further
  // query.
  virtual engine::Event<bool>& OnConnectedChanged() = 0;
  virtual bool IsConnected() const = 0;
  virtual void Disconnect() = 0;

  // Actuators; getters return what the frame stored (rounded, clamped, interlocked).
  virtual float LeftWheelSpeed() const = 0;
  // Getter and setter share a name and differ only by the argument. A value read back can differ
  // from the one written, so don't compare the two for equality.
  virtual void LeftWheelSpeed(float value) = 0;
  virtual float RightWheelSpeed() const = 0;
  virtual void RightWheelSpeed(float value) = 0;
  virtual LedStatus Led() const = 0;
  virtual void Led(LedStatus value) = 0;
  virtual float LeftShoulderAngle() const = 0;
  virtual void LeftShoulderAngle(float value) = 0;
  virtual float LeftArmAngle() const = 0;
  virtual void LeftArmAngle(float value) = 0;
  virtual float RightShoulderAngle() const = 0;
  virtual void RightShoulderAngle(float value) = 0;
  virtual float RightArmAngle() const = 0;
  virtual void RightArmAngle(float value) = 0;
  // A default argument of a virtual method is taken from the static type of the call, so an
  // override that declares another default would behave differently through this interface.
  virtual void SetRestPose(bool isBlueLedTurnedOff = true) = 0;

  // User actions and built-in moves.
  virtual std::vector<UserActionStripped> GetUserActions() = 0;
  virtual std::vector<DefaultActionBase*> GetDefaultActions() = 0;
  virtual std::optional<UserAction> GetUserAction(const std::string& id) = 0;
  virtual void DeleteUserAction(const std::string& id) = 0;
  virtual void PlayAction(const std::string& id) = 0;
  virtual void StopAction() = 0;
  virtual engine::Event<const std::string&>& OnActionEnded() = 0;
  virtual engine::Event<>& OnTPoseEnter() = 0;
  virtual engine::Event<>& OnTPoseExit() = 0;
  virtual engine::Event<>& OnAIReady() = 0;
  virtual engine::Event<>& OnControllerReady() = 0;
  // Lets a listener that subscribes after OnControllerReady was raised find out that it has missed
  // the event.
  virtual bool IsControllerReady() const = 0;

  // Pose tracking, mirroring and recording sessions.
  virtual bool IsRunning() const = 0;
  virtual bool IsMirroring() const = 0;
  virtual bool IsSimulating() const = 0;
  virtual bool IsTracking() const = 0;
  virtual bool MirrorMovement() const = 0;
  virtual void MirrorMovement(bool value) = 0;
  virtual void SetAIControllerEvents() = 0;
  virtual void DeleteAIControllerEvents() = 0;
  // A start that fails shows up when the task is awaited, so a caller that drops the task doesn't
  // see the failure.
  virtual engine::Task<bool> StartAIAsync() = 0;
  virtual void StopAI() = 0;
  virtual void StartMirroring() = 0;
  virtual void StopMirroring() = 0;
  virtual bool IsRecording() const = 0;
  // In QuorControl this needs StartAIAsync and StartMirroring to have taken effect first; the way
  // back is StopRecording, StopMirroring, StopAI.
  virtual void StartRecording() = 0;
  virtual std::string StopRecording() = 0;
  virtual void SetUserActionName(const std::string& id, const std::string& name) = 0;
  virtual void SetUserActionParameters(const std::string& id, const std::string& name, float startTime, float endTime,
                                       std::optional<bool> mirrored = std::nullopt) = 0;
  virtual void SetUserActionStartTime(const std::string& id, float startTime) = 0;
  virtual void SetUserActionEndTime(const std::string& id, float endTime) = 0;
  // Both offsets are required here, so a call with the id alone picks the shorter overload without
  // ambiguity.
  virtual void PlayAction(const std::string& id, float timeOffsetBegin, float timeOffsetEnd,
                          std::optional<bool> mirrored = std::nullopt) = 0;

  // Calibration offsets, read back as whole numbers.
  virtual float LeftArmOffset() const = 0;
  virtual void LeftArmOffset(float value) = 0;
  virtual float LeftShoulderOffset() const = 0;
  virtual void LeftShoulderOffset(float value) = 0;
  virtual float RightArmOffset() const = 0;
  virtual void RightArmOffset(float value) = 0;
  virtual float RightShoulderOffset() const = 0;
  virtual void RightShoulderOffset(float value) = 0;
};

}  // namespace quor
