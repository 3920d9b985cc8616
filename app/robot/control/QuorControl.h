#pragma once

#include "app/foundation/binding/PropertyChangedEventHandlerEnhanced.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/IQuorControl.h"
#include "engine/scene/Component.h"

namespace quor {

class AIcontroller;
class UserActionController;

// The robot-control facade of the product: a scene component on the robot object, beside the
// transport BleRobot, that every feature drives the robot through. It keeps no state of its own
// beyond its subscriptions and IsControllerReady: the link lives in the transport, the actuators in
// the frame. The pose-tracking operations go to the pose driver (AIcontroller), reached through its
// single instance; the mirroring, recording and user-action operations go to the user-action
// controller on the same object. The facade adds the checks that keep a session in order (tracking
// before mirroring, mirroring before recording, neither running when tracking stops) and catches
// nothing: every exception of a callee reaches the caller unchanged. Without a user-action controller
// on the object those operations throw InvalidOperationException "userActionController not present".
class QuorControl : public engine::Component, public IQuorControl {
 public:
  engine::Task<bool> CheckPermissionAsync() override;
  void StartConnecting() override;
  void StopConnecting() override;
  engine::Event<bool>& OnConnectedChanged() override { return onConnectedChanged_; }
  bool IsConnected() const override;
  void Disconnect() override;

  float LeftWheelSpeed() const override;
  void LeftWheelSpeed(float value) override;
  float RightWheelSpeed() const override;
  void RightWheelSpeed(float value) override;
  LedStatus Led() const override;
  void Led(LedStatus value) override;
  float LeftShoulderAngle() const override;
  void LeftShoulderAngle(float value) override;
  float LeftArmAngle() const override;
  void LeftArmAngle(float value) override;
  float RightShoulderAngle() const override;
  void RightShoulderAngle(float value) override;
  float RightArmAngle() const override;
  void RightArmAngle(float value) override;
  void SetRestPose(bool isBlueLedTurnedOff = true) override;

  std::vector<UserActionStripped> GetUserActions() override;
  std::vector<DefaultActionBase*> GetDefaultActions() override;
  std::optional<UserAction> GetUserAction(const std::string& id) override;
  void DeleteUserAction(const std::string& id) override;
  void PlayAction(const std::string& id) override;
  void StopAction() override;
  engine::Event<const std::string&>& OnActionEnded() override { return onActionEnded_; }
  engine::Event<>& OnTPoseEnter() override { return onTPoseEnter_; }
  engine::Event<>& OnTPoseExit() override { return onTPoseExit_; }
  engine::Event<>& OnAIReady() override { return onAIReady_; }
  engine::Event<>& OnControllerReady() override { return onControllerReady_; }
  bool IsControllerReady() const override { return isControllerReady_; }

  bool IsRunning() const override;
  bool IsMirroring() const override;
  bool IsSimulating() const override;
  bool IsTracking() const override;
  bool MirrorMovement() const override;
  void MirrorMovement(bool value) override;
  void SetAIControllerEvents() override;
  void DeleteAIControllerEvents() override;
  engine::Task<bool> StartAIAsync() override;
  void StopAI() override;
  void StartMirroring() override;
  void StopMirroring() override;
  bool IsRecording() const override;
  void StartRecording() override;
  std::string StopRecording() override;
  void SetUserActionName(const std::string& id, const std::string& name) override;
  void SetUserActionParameters(const std::string& id, const std::string& name, float startTime, float endTime,
                               std::optional<bool> mirrored = std::nullopt) override;
  void SetUserActionStartTime(const std::string& id, float startTime) override;
  void SetUserActionEndTime(const std::string& id, float endTime) override;
  void PlayAction(const std::string& id, float timeOffsetBegin, float timeOffsetEnd,
                  std::optional<bool> mirrored = std::nullopt) override;

  float LeftArmOffset() const override;
  void LeftArmOffset(float value) override;
  float LeftShoulderOffset() const override;
  float RightArmOffset() const override;
  float RightShoulderOffset() const override;
  void LeftShoulderOffset(float value) override;
  void RightArmOffset(float value) override;
  void RightShoulderOffset(float value) override;

 protected:
  // Takes the transport of this object and watches its connection state.
  void OnCreate() override;
  // The facade is ready once its scene has started.
  void OnStart() override;
  void OnDestroy() override;

 private:
  BleRobot& Robot() const;
  // The pose driver; InvalidOperationException "aIcontroller not present" without one.
  AIcontroller& Driver() const;
  // Subscribes the three pose handlers to the driver once (a second call for the same driver, as
  // when the facade and the driver start in the same scene, does nothing).
  void HookDriver(AIcontroller& driver);
  void UnhookDriver();
  // The user-action controller of this object; null without one.
  UserActionController* FindController() const;
  // Subscribes to the controller's OnPlayEnded once.
  void HookController();
  // The same; InvalidOperationException "userActionController not present" without one.
  UserActionController& Controller() const;
  void OnControllerPlayEnded(const std::string& id);
  void OnDriverReady();
  void OnDriverTPoseEnter();
  void OnDriverTPoseExit();
  void OnBlePropertyChanged(Lumard::Binding::IBindingNotify* sender,
                            const Lumard::Binding::PropertyChangedExtendedEventArgs& args);

  engine::Ref<BleRobot> bleRobot_;
  engine::Ref<AIcontroller> hookedDriver_;
  engine::Ref<UserActionController> hookedController_;
  engine::Event<bool> onConnectedChanged_;
  engine::Event<const std::string&> onActionEnded_;
  engine::Event<> onTPoseEnter_;
  engine::Event<> onTPoseExit_;
  engine::Event<> onAIReady_;
  engine::Event<> onControllerReady_;
  bool isControllerReady_ = false;
};

}  // namespace quor
