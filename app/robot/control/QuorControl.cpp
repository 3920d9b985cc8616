#include "app/robot/control/QuorControl.h"

#include "app/robot/pose/AIcontroller.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

// The pose and user-action operations stand on the user-action controller and the pose driver.
[[noreturn]] void NotAvailable(const char* operation) {
  throw engine::InvalidOperationException(std::string("IQuorControl.") + operation +
                                          " is not available: no user-action controller or pose driver in this build.");
}

}  // namespace

void QuorControl::OnCreate() {
  bleRobot_ = GetComponent<BleRobot>();
  if (!bleRobot_) {
    engine::Log::Error("QuorControl: no BleRobot on \"{}\"; the facade cannot drive the robot.", Name());
    return;
  }
  bleRobot_->SubscribePropertyChanged(
      Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&QuorControl::OnBlePropertyChanged>(this));
}

void QuorControl::OnStart() {
  if (AIcontroller* driver = AIcontroller::Instance()) HookDriver(*driver);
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
  UnhookDriver();
}

AIcontroller& QuorControl::Driver() const {
  if (AIcontroller* driver = AIcontroller::Instance()) return *driver;
  throw engine::InvalidOperationException("aIcontroller not present");
}

void QuorControl::HookDriver(AIcontroller& driver) {
  if (hookedDriver_.Get() == &driver) return;
  UnhookDriver();
  driver.OnAIReady.Add(this, &QuorControl::OnDriverReady);
  driver.OnTPoseEnter.Add(this, &QuorControl::OnDriverTPoseEnter);
  driver.OnTPoseExit.Add(this, &QuorControl::OnDriverTPoseExit);
  hookedDriver_ = &driver;
}

void QuorControl::UnhookDriver() {
  AIcontroller* driver = hookedDriver_.Get();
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
  if (args.PropertyName != "IsConnected" || !onConnectedChanged_.HasSubscribers()) return;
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
  SetRestPose(false);
}

void QuorControl::StopConnecting() { Robot().StopConnecting(); }
bool QuorControl::IsConnected() const { return Robot().IsConnected(); }
void QuorControl::Disconnect() { Robot().Disconnect(); }

float QuorControl::LeftWheelSpeed() const { return static_cast<float>(Robot().Status().LeftMotorSpeed()); }
void QuorControl::LeftWheelSpeed(float value) { Robot().SetLeftMotorSpeed(value); }
float QuorControl::RightWheelSpeed() const { return static_cast<float>(Robot().Status().RightMotorSpeed()); }
void QuorControl::RightWheelSpeed(float value) { Robot().SetRightMotorSpeed(value); }
LedStatus QuorControl::Led() const { return Robot().Status().LedBlue(); }
void QuorControl::Led(LedStatus value) { Robot().Status().LedBlue(value); }
float QuorControl::LeftShoulderAngle() const { return static_cast<float>(Robot().Status().ServoMotorFourAngle()); }
void QuorControl::LeftShoulderAngle(float value) { Robot().SetFourthServoMotor(value); }
float QuorControl::LeftArmAngle() const { return static_cast<float>(Robot().Status().ServoMotorThreeAngle()); }
void QuorControl::LeftArmAngle(float value) { Robot().SetThirdServoMotor(value); }
float QuorControl::RightShoulderAngle() const { return static_cast<float>(Robot().Status().ServoMotorOneAngle()); }
void QuorControl::RightShoulderAngle(float value) { Robot().SetFirstServoMotor(value); }
float QuorControl::RightArmAngle() const { return static_cast<float>(Robot().Status().ServoMotorTwoAngle()); }
void QuorControl::RightArmAngle(float value) { Robot().SetSecondServoMotor(value); }

void QuorControl::SetRestPose(bool isBlueLedTurnedOff) {
  Robot().ResetStatus(isBlueLedTurnedOff);
  // The collision skeleton's rest pose joins here with the user-action controller.
}

float QuorControl::LeftArmOffset() const { return Robot().Status().LeftArmOffset(); }
void QuorControl::LeftArmOffset(float value) { Robot().SetLeftArmOffset(value); }
float QuorControl::LeftShoulderOffset() const { return Robot().Status().LeftShoulderOffset(); }
void QuorControl::LeftShoulderOffset(float value) { Robot().SetLeftShoulderOffset(value); }
float QuorControl::RightArmOffset() const { return Robot().Status().RightArmOffset(); }
void QuorControl::RightArmOffset(float value) { Robot().SetRightArmOffset(value); }
float QuorControl::RightShoulderOffset() const { return Robot().Status().RightShoulderOffset(); }
void QuorControl::RightShoulderOffset(float value) { Robot().SetRightShoulderOffset(value); }

std::vector<UserActionStripped> QuorControl::GetUserActions() { NotAvailable("GetUserActions"); }
std::vector<DefaultActionBase*> QuorControl::GetDefaultActions() { NotAvailable("GetDefaultActions"); }
UserAction QuorControl::GetUserAction(const std::string&) { NotAvailable("GetUserAction"); }
void QuorControl::DeleteUserAction(const std::string&) { NotAvailable("DeleteUserAction"); }
void QuorControl::PlayAction(const std::string&) { NotAvailable("PlayAction"); }
void QuorControl::StopAction() { NotAvailable("StopAction"); }
bool QuorControl::IsRunning() const { return Driver().Playing(); }
bool QuorControl::IsMirroring() const { NotAvailable("IsMirroring"); }
bool QuorControl::IsSimulating() const { NotAvailable("IsSimulating"); }
bool QuorControl::IsTracking() const { return Driver().IsTracking(); }
bool QuorControl::MirrorMovement() const { NotAvailable("MirrorMovement"); }
void QuorControl::MirrorMovement(bool) { NotAvailable("MirrorMovement"); }
// The user-action controller's tracking handler joins these two with the motion-capture work.
void QuorControl::SetAIControllerEvents() {
  if (AIcontroller* driver = AIcontroller::Instance()) HookDriver(*driver);
}
void QuorControl::DeleteAIControllerEvents() { UnhookDriver(); }

engine::Task<bool> QuorControl::StartAIAsync() {
  // A missing driver fails the task, not the call.
  AIcontroller* driver = AIcontroller::Instance();
  if (!driver) throw engine::InvalidOperationException("aIcontroller not present");
  co_return co_await driver->StartAI();
}

// The mirroring and recording checks that come first join with the user-action controller.
void QuorControl::StopAI() { Driver().StopAI(); }
void QuorControl::StartMirroring() { NotAvailable("StartMirroring"); }
void QuorControl::StopMirroring() { NotAvailable("StopMirroring"); }
bool QuorControl::IsRecording() const { NotAvailable("IsRecording"); }
void QuorControl::StartRecording() { NotAvailable("StartRecording"); }
std::string QuorControl::StopRecording() { NotAvailable("StopRecording"); }
void QuorControl::SetUserActionName(const std::string&, const std::string&) { NotAvailable("SetUserActionName"); }
void QuorControl::SetUserActionParameters(const std::string&, const std::string&, float, float, std::optional<bool>) {
  NotAvailable("SetUserActionParameters");
}
void QuorControl::SetUserActionStartTime(const std::string&, float) { NotAvailable("SetUserActionStartTime"); }
void QuorControl::SetUserActionEndTime(const std::string&, float) { NotAvailable("SetUserActionEndTime"); }
void QuorControl::PlayAction(const std::string&, float, float, std::optional<bool>) { NotAvailable("PlayAction"); }

}  // namespace quor
