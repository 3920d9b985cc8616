/*
 * Forwards the robot interface to three collaborators: the BleRobot on the same object for link,
 * actuators and offsets, the UserActionController for actions, mirroring and recording, and the
 * AIcontroller singleton for pose tracking. Their events are hooked on creation and start, raised
 * again as the facade's own, and unhooked on destruction. Robot, Controller and Driver throw
 * InvalidOperationException when their target is absent, while paths that can do without one test
 * for null instead.
 */
#include "app/robot/control/QuorControl.h"

#include "app/robot/control/MirroringException.h"
#include "app/robot/control/RecordingException.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/pose/AIcontroller.h"
#include "app/robot/useraction/UserActionController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {

void QuorControl::OnCreate() {
  // Comes before the transport check, whose early return would otherwise leave the end of actions
  // unreported on an object without a BleRobot.
  HookController();
  bleRobot_ = GetComponent<BleRobot>();
  if (!bleRobot_) {
    engine::Log::Error("QuorControl: no BleRobot on \"{}\"; the facade cannot drive the robot.", Name());
    return;
  }
  // OnDestroy must unsubscribe with the same method and object, as that pair identifies the
  // handler.
  bleRobot_->SubscribePropertyChanged(
      Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&QuorControl::OnBlePropertyChanged>(this));
}

void QuorControl::OnStart() {
  // A controller added after the facade's creation is found here.
  HookController();
  // The driver may not exist yet at this point; SetAIControllerEvents hooks one that appears
  // later.
  if (AIcontroller* driver = AIcontroller::Instance()) HookDriver(*driver);
  // Set before the event goes out, so that code run by a subscriber already finds the flag true.
  isControllerReady_ = true;
  if (onControllerReady_.HasSubscribers()) onControllerReady_.Raise();
  engine::Log::Info("Controller ready");
}

void QuorControl::OnDestroy() {
  // The transport may be gone already; leaving it is then nothing to do.
  if (auto* robot = bleRobot_.Get()) {
    robot->UnsubscribePropertyChanged(
        Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&QuorControl::OnBlePropertyChanged>(this));
  }
  // The driver and the controller hold handlers that point to this object; left in place, they
  // would call into a destroyed facade.
  UnhookDriver();
  if (UserActionController* controller = hookedController_.Get())
    controller->OnPlayEnded().Remove(this, &QuorControl::OnControllerPlayEnded);
  hookedController_ = nullptr;
}

// Prefers the hooked controller, so that commands reach the same one whose play-ended event is
// forwarded. Returns null when the object has none.
UserActionController* QuorControl::FindController() const {
  if (UserActionController* hooked = hookedController_.Get()) return hooked;
  return GetComponent<UserActionController>();
}

void QuorControl::HookController() {
  // OnCreate and OnStart both come through here. Without this guard the second call would add the
  // handler again, and one ended action would raise OnActionEnded twice.
  if (hookedController_) return;
  auto* controller = GetComponent<UserActionController>();
  if (controller == nullptr) return;
  controller->OnPlayEnded().Add(this, &QuorControl::OnControllerPlayEnded);
  hookedController_ = engine::Ref<UserActionController>(controller);
}

// For calls that make no sense without a controller; callers that can skip the step use
// FindController.
UserActionController& QuorControl::Controller() const {
  if (UserActionController* controller = FindController()) return *controller;
  throw engine::InvalidOperationException("userActionController not present");
}

void QuorControl::OnControllerPlayEnded(const std::string& id) {
  if (onActionEnded_.HasSubscribers()) onActionEnded_.Raise(id);
}

AIcontroller& QuorControl::Driver() const {
  if (AIcontroller* driver = AIcontroller::Instance()) return *driver;
  throw engine::InvalidOperationException("aIcontroller not present");
}

void QuorControl::HookDriver(AIcontroller& driver) {
  // SetAIControllerEvents can be called repeatedly, so a driver that is already hooked is left
  // alone. A different instance replaces the old one, whose handlers are removed first.
  if (hookedDriver_.Get() == &driver) return;
  UnhookDriver();
  driver.OnAIReady.Add(this, &QuorControl::OnDriverReady);
  driver.OnTPoseEnter.Add(this, &QuorControl::OnDriverTPoseEnter);
  driver.OnTPoseExit.Add(this, &QuorControl::OnDriverTPoseExit);
  hookedDriver_ = &driver;
}

void QuorControl::UnhookDriver() {
  AIcontroller* driver = hookedDriver_.Get();
  // Cleared even when the driver no longer resolves, so that a later HookDriver starts afresh. The
  // pointer is read beforehand because the handlers still have to be removed through it.
  hookedDriver_.Reset();
  if (!driver) return;
  driver->OnAIReady.Remove(this, &QuorControl::OnDriverReady);
  driver->OnTPoseEnter.Remove(this, &QuorControl::OnDriverTPoseEnter);
  driver->OnTPoseExit.Remove(this, &QuorControl::OnDriverTPoseExit);
}

void QuorControl::OnDriverReady() {
  if (onAIReady_.HasSubscribers()) onAIReady_.Raise();
}
void QuorControl::OnDriverTPoseEnter() {
  if (onTPoseEnter_.HasSubscribers()) onTPoseEnter_.Raise();
}
void QuorControl::OnDriverTPoseExit() {
  if (onTPoseExit_.HasSubscribers()) onTPoseExit_.Raise();
}

void QuorControl::OnBlePropertyChanged(Lumard::Binding::IBindingNotify*,
                                       const Lumard::Binding::PropertyChangedExtendedEventArgs& args) {
  // The transport reports its other properties through the same handler; only the link state is
  // passed on.
  if (args.PropertyName != "IsConnected" || !onConnectedChanged_.HasSubscribers()) return;
  // The state is read from the robot and not from the event's arguments, so subscribers get the
  // value as it is now.
  onConnectedChanged_.Raise(Robot().IsConnected());
}

BleRobot& QuorControl::Robot() const {
  if (auto* robot = bleRobot_.Get()) return *robot;
  throw engine::InvalidOperationException("bleRobot not present");
}

// Runs the check at once; a failure inside it faults the task instead of reaching the caller.
engine::Task<bool> QuorControl::CheckPermissionAsync() { co_return Robot().CheckBLPermission(); }

void QuorControl::StartConnecting() {
  Robot().Connect(nullptr);
  // Follows the connect call directly, without waiting for a link. The false replaces the default
  // true, so ResetStatus is told not to turn the blue LED off.
  SetRestPose(false);
}

void QuorControl::StopConnecting() { Robot().StopConnecting(); }
bool QuorControl::IsConnected() const { return Robot().IsConnected(); }
void QuorControl::Disconnect() { Robot().Disconnect(); }

// Wheel and servo getters read the stored status, while their setters go through the robot's own
// methods, so a read returns what the robot kept of the value.
float QuorControl::LeftWheelSpeed() const { return static_cast<float>(Robot().Status().LeftMotorSpeed()); }
void QuorControl::LeftWheelSpeed(float value) { Robot().SetLeftMotorSpeed(value); }
float QuorControl::RightWheelSpeed() const { return static_cast<float>(Robot().Status().RightMotorSpeed()); }
void QuorControl::RightWheelSpeed(float value) { Robot().SetRightMotorSpeed(value); }
LedStatus QuorControl::Led() const { return Robot().Status().LedBlue(); }
// Unlike the motors, the LED is written straight into the status.
void QuorControl::Led(LedStatus value) { Robot().Status().LedBlue(value); }
// The servo numbers don't follow the order of the methods: right shoulder is one, right arm two,
// left arm three and left shoulder four. Getter and setter must name the same servo, so
// LeftShoulderAngle(90) goes to the fourth and is read back from the fourth.
float QuorControl::LeftShoulderAngle() const { return static_cast<float>(Robot().Status().ServoMotorFourAngle()); }
void QuorControl::LeftShoulderAngle(float value) { Robot().SetFourthServoMotor(value); }
float QuorControl::LeftArmAngle() const { return static_cast<float>(Robot().Status().ServoMotorThreeAngle()); }
void QuorControl::LeftArmAngle(float value) { Robot().SetThirdServoMotor(value); }
float QuorControl::RightShoulderAngle() const { return static_cast<float>(Robot().Status().ServoMotorOneAngle()); }
void QuorControl::RightShoulderAngle(float value) { Robot().SetFirstServoMotor(value); }
float QuorControl::RightArmAngle() const { return static_cast<float>(Robot().Status().ServoMotorTwoAngle()); }
void QuorControl::RightArmAngle(float value) { Robot().SetSecondServoMotor(value); }

void QuorControl::SetRestPose(bool isBlueLedTurnedOff) {
  // Done first, so that without a BleRobot the call throws before the arm model is touched.
  Robot().ResetStatus(isBlueLedTurnedOff);
  // The arm model follows the frame to rest. A facade that only drives the link (no user actions
  // on its object) has no model to reset.
  if (UserActionController* controller = FindController()) controller->ResetCollisionSkeleton();
}

float QuorControl::LeftArmOffset() const { return Robot().Status().LeftArmOffset(); }
void QuorControl::LeftArmOffset(float value) { Robot().SetLeftArmOffset(value); }
float QuorControl::LeftShoulderOffset() const { return Robot().Status().LeftShoulderOffset(); }
void QuorControl::LeftShoulderOffset(float value) { Robot().SetLeftShoulderOffset(value); }
float QuorControl::RightArmOffset() const { return Robot().Status().RightArmOffset(); }
void QuorControl::RightArmOffset(float value) { Robot().SetRightArmOffset(value); }
float QuorControl::RightShoulderOffset() const { return Robot().Status().RightShoulderOffset(); }
void QuorControl::RightShoulderOffset(float value) { Robot().SetRightShoulderOffset(value); }

// The action calls from here to StopAction need a controller and throw without one; an empty list
// therefore comes from the controller and never stands for a missing one.
std::vector<UserActionStripped> QuorControl::GetUserActions() { return Controller().GetUserActions(); }
std::vector<DefaultActionBase*> QuorControl::GetDefaultActions() { return Controller().GetDefaultActions(); }
std::optional<UserAction> QuorControl::GetUserAction(const std::string& id) { return Controller().GetUserAction(id); }
void QuorControl::DeleteUserAction(const std::string& id) { Controller().DeleteUserAction(id); }
void QuorControl::PlayAction(const std::string& id) { Controller().PlayAction(id); }
void QuorControl::PlayAction(const std::string& id, float timeOffsetBegin, float timeOffsetEnd,
                             std::optional<bool> mirrored) {
  Controller().PlayAction(id, timeOffsetBegin, timeOffsetEnd, mirrored);
}
void QuorControl::StopAction() { Controller().StopCurrentAction(); }
// Without a driver this throws and doesn't return false, as does IsTracking. The session getters
// below ask the controller and throw when that is absent.
bool QuorControl::IsRunning() const { return Driver().Playing(); }
bool QuorControl::IsTracking() const { return Driver().IsTracking(); }
bool QuorControl::IsMirroring() const { return Controller().Mirroring(); }
bool QuorControl::IsRecording() const { return Controller().Recording(); }
bool QuorControl::IsSimulating() const { return Controller().Simulating(); }
bool QuorControl::MirrorMovement() const { return Controller().MirrorMovement(); }
void QuorControl::MirrorMovement(bool value) { Controller().MirrorMovement(value); }

// Hooks both the facade and the controller to the driver; DeleteAIControllerEvents undoes it by
// passing true. Either side may be missing, in which case its half is skipped.
void QuorControl::SetAIControllerEvents() {
  if (AIcontroller* driver = AIcontroller::Instance()) HookDriver(*driver);
  if (UserActionController* controller = FindController()) controller->SetAIControllerEvents(false);
}
void QuorControl::DeleteAIControllerEvents() {
  UnhookDriver();
  if (UserActionController* controller = FindController()) controller->SetAIControllerEvents(true);
}

engine::Task<bool> QuorControl::StartAIAsync() {
  // A missing driver fails the task, not the call.
  AIcontroller* driver = AIcontroller::Instance();
  if (!driver) throw engine::InvalidOperationException("aIcontroller not present");
  co_return co_await driver->StartAI();
}

void QuorControl::StopAI() {
  // The sessions are checked before the driver, so a running session is named even without one.
  if (const UserActionController* controller = FindController()) {
    // Mirroring is tested first, so with mirroring and recording both on, the caller gets the
    // MirroringException and not the RecordingException.
    if (controller->Mirroring())
      throw MirroringException("Tried to stop AI model while mirroring session was in progress");
    if (controller->Recording())
      throw RecordingException("Tried to stop AI model while recording session was in progress");
  }
  // Reached only with no session in progress; a missing driver throws here.
  Driver().StopAI();
}

void QuorControl::StartMirroring() { Controller().StartMirroring(); }
void QuorControl::StopMirroring() { Controller().StopMirroring(); }

void QuorControl::StartRecording() {
  // An idle driver gives the RecordingException, but a missing one already throws
  // InvalidOperationException inside IsRunning.
  if (!IsRunning()) throw RecordingException("Tried to start recording session when AI hasn't been started");
  UserActionController& controller = Controller();
  // A recording can only begin inside a mirroring session, so StartMirroring has to come first.
  if (!controller.Mirroring())
    throw MirroringException("Tried to start recording session when mirroring session isn't in progress");
  controller.StartRecording();
}

std::string QuorControl::StopRecording() {
  // Only the driver's state is checked here; whether a recording is in progress is left to the
  // controller.
  if (!IsRunning()) throw RecordingException("Tried to stop recording session when AI hasn't been started");
  return Controller().StopRecording();
}

void QuorControl::SetUserActionName(const std::string& id, const std::string& name) {
  Controller().SetUserActionName(id, name);
}
void QuorControl::SetUserActionParameters(const std::string& id, const std::string& name, float startTime,
                                          float endTime, std::optional<bool> mirrored) {
  // Nothing this call returns is used, so the caller can't tell from here when or how the change
  // ended.
  Controller().SetUserActionParametersAsync(id, name, startTime, endTime, mirrored);
}
// No range or order is checked here: a start time later than the end time is handed to the
// controller as given, and the same holds for the end time below.
void QuorControl::SetUserActionStartTime(const std::string& id, float startTime) {
  Controller().SetUserActionStartTime(id, startTime);
}
void QuorControl::SetUserActionEndTime(const std::string& id, float endTime) {
  Controller().SetUserActionEndTime(id, endTime);
}

}  // namespace quor
