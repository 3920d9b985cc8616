#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/LedStatus.h"
#include "app/robot/RobotStatus.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ITextLabel.h"
#include "engine/values/PropertyTable.h"

namespace platform {
class IBleCentral;
}

namespace quor {

// The app's only link to the robot and the owner of its one command frame. It finds the robot by
// its advertised name, connects, checks that the robot offers the write characteristic, and from
// then on writes the whole frame without response, one write at a time, paced by the fixed step.
// It reads nothing back. After a drop it reconnects by itself, preferring the robot it had; after a
// disconnection the app asked for it does not. There is never more than one attempt, and so never
// more than one link: a Connect while an attempt runs joins it. While the app wants the link (it was
// up, and neither Disconnect nor StopConnecting gave it up since), a reconnection that a transient
// fault ended is tried again after a pause that grows from 1 s to 30 s.
class BleRobot : public Lumard::Binding::BindableSingleton<BleRobot> {
 public:
  static constexpr const char* ROBOT_NAME = "QUOr";
  static constexpr const char* GATT_ROBOT_SERVICE = "0000FFF0-0000-1000-8000-00805F9B34FB";
  static constexpr const char* GATT_ROBOT_SERVICE_COMPACT = "FFF0";
  static constexpr const char* GATT_ROBOT_WRITE_CHARACTERISTIC = "0000FFF1-0000-1000-8000-00805F9B34FB";
  static constexpr const char* GATT_ROBOT_WRITE_CHARACTERISTIC_COMPACT = "FFF1";
  static constexpr int FIXED_DELAY = 500;  // milliseconds
  // A write whose completion has not come after this long counts as done, so frames keep flowing.
  static constexpr double WRITE_COMPLETION_TIMEOUT = 1.0;
  // An attempt whose robot offers no write characteristic this long after connecting ends.
  static constexpr int CHARACTERISTIC_TIMEOUT = 10000;  // milliseconds
  // After a drop, how long the reconnection scan waits for the robot it had before it takes
  // another robot of the same name.
  static constexpr int PREFERRED_ROBOT_GRACE = 2000;  // milliseconds
  // The pause before the first retry of a reconnection that a fault ended; it doubles with every
  // further retry, up to the longest pause.
  static constexpr int RETRY_FIRST_PAUSE = 1000;  // milliseconds
  static constexpr int RETRY_LONGEST_PAUSE = 30000;

  struct Fields {
    engine::Ref<engine::ITextLabel> text;  // optional status label
    float interactionDelay = 0.1f;         // fixed-step seconds between a completion and the next write
    float firstConnectDelay = 2.5f;        // settling time between the characteristic and the link
  };
  // Editor fields.
  Fields fields;

  // The command frame; the facade writes the LED mode on it directly.
  const RobotStatus& Status() const { return status_; }
  RobotStatus& Status() { return status_; }

  bool IsConnected() const { return _isConnected; }
  bool IsSearching() const { return _isSearching; }
  bool Connecting() const { return connecting_; }
  bool AboutToConnect() const { return aboutToConnect_; }
  const std::string& ConnectedPeripheral() const { return connectedPeripheral_; }
  float LastInteractionDelta() const { return lastInteractionDelta_; }
  bool BleSent() const { return bleSent_; }

  // Starts a connection attempt (nothing when connected or when a permission is refused). While an
  // attempt or a reconnection is under way it joins that one instead of starting a second. `onError`
  // is called when the Bluetooth LE API fails to start for the attempt.
  void Connect(std::function<void()> onError = nullptr);
  // Closes a live link; with nothing to close it shows "Already not connected".
  void Disconnect();
  // Stops, 2 s later, a scan that has not found the robot, unless Connect, Retry or Disconnect was
  // called or the link changed meanwhile; a retry waiting for its pause is called off at once.
  void StopConnecting();
  // When not connected: ends the running attempt, restarts the Bluetooth LE API and connects again.
  void Retry(std::function<void()> onError = nullptr);
  // When connected: stops a running scan.
  void Stop();
  // Checks and asks for the Bluetooth permissions of the platform's API level; false on the first
  // refused one (later ones are not asked).
  bool CheckBLPermission();
  // The platform's API level.
  int GetSDKLevel() const;

  // Each setter rounds its argument to the nearest whole number, ties to even, in double precision,
  // and passes it to the frame.
  void SetLeftMotorSpeed(float speed);
  void SetRightMotorSpeed(float speed);
  // Right shoulder.
  void SetFirstServoMotor(float angle);
  // Right arm.
  void SetSecondServoMotor(float angle);
  // Left arm.
  void SetThirdServoMotor(float angle);
  // Left shoulder.
  void SetFourthServoMotor(float angle);

  // Calibration offsets, stored as whole numbers; they enter the frame when the servo is next set.
  void SetLeftArmOffset(float angle);
  void SetRightArmOffset(float angle);
  void SetLeftShoulderOffset(float angle);
  void SetRightShoulderOffset(float angle);

  // The LED mode; a value that names no mode (a cast number) is logged and leaves the LED as it is.
  void SetBlueLed(LedStatus led);
  // The LED mode by its number; a number that names no mode is logged and leaves the LED as it is.
  void SetBlueLed(int led);

  // The rest pose: servos 1 to 4 to 0 (each re-encoded with its offset), both wheels stopped, and
  // the LED off only when isBlueLedTurnedOff is true.
  void ResetStatus(bool isBlueLedTurnedOff);

  // Rounds half to even in double precision. NaN gives 0 and values beyond the int range saturate,
  // so no float reaches the frame as an undefined conversion.
  static int RoundToInt(float value);

  // Copies the singleton's fields, then this class's.
  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const BleRobot&>(source).fields;
  }

  ENGINE_DESCRIBED(BleRobot)

 protected:
  // Start-up puts the frame into the rest pose with the LED off, before anything is written, and
  // sets the frame rate the pacing was made for.
  void OnStart() override;
  // The write loop.
  void OnFixedStep() override;

 private:
  platform::IBleCentral& Central() const;
  void SetStatusText(const std::string& value);
  bool Current(int attempt) const { return attempt == attempt_; }
  // Runs an attempt: the permission check, then the API's start and the scan. Also the next step of a
  // reconnection or a retry, which Connect would only join.
  void BeginAttempt(std::function<void()> onError);
  // Ends the current attempt: flags back to idle, the API shut down, pending waits made stale; while
  // the link is wanted, a retry follows after its pause.
  void AbandonAttempt(const std::string& why);
  void ScheduleRetry();
  void ResetPacing();
  void StartScan(int attempt);
  void OnScanResult(int attempt, const std::string& identifier, const std::string& name);
  void OnCharacteristic(int attempt, const std::string& identifier, const std::string& service,
                        const std::string& characteristic);
  void OnPeripheralDisconnected(int attempt, const std::string& identifier);
  void OnWriteDone(int write);
  void WriteFrame();

  engine::Task<void> ScanAfterReady(int attempt);
  engine::Task<void> ConnectToRobot(int attempt, std::string identifier, std::string name);
  engine::Task<void> WatchForCharacteristic(int attempt);
  engine::Task<void> TakeFallbackRobot(int attempt);
  engine::Task<void> DeclareLinkUp(int attempt, std::string identifier);
  engine::Task<void> StopScanLater(int epoch);
  engine::Task<void> RetryAfterPause(int attempt, int milliseconds);
  engine::Task<void> ReconnectAfterDrop(int attempt, std::string identifier);
  engine::Task<void> ConnectAfterDeInit(int attempt, std::function<void()> onError);

  RobotStatus status_;
  bool _isConnected = false;
  bool _isSearching = false;
  bool connecting_ = false;
  bool aboutToConnect_ = false;
  std::string connectedPeripheral_;
  float lastInteractionDelta_ = 0;
  bool bleSent_ = false;
  // Every attempt, drop, stop or disconnection moves this on; a wait that resumes for an older one
  // does nothing, so a link the app has given up on never comes up later.
  int attempt_ = 0;
  bool robotFound_ = false;
  bool characteristicFound_ = false;
  bool closedByApp_ = false;
  // Between a drop (or Retry) and the attempt that follows it.
  bool reconnecting_ = false;
  // A retry waits for its pause.
  bool retryPending_ = false;
  // The link was up and the app has not given it up since.
  bool wantLink_ = false;
  // Retries since the link was last up; each one doubles the pause.
  int retries_ = 0;
  // Moved on by every Connect, Retry and Disconnect call and every rise or drop of the link, so that
  // a pending stop acts only on the attempt it was asked for.
  int requestEpoch_ = 0;
  // The error callbacks of the callers of the current attempt (its own and those who joined it).
  std::vector<std::function<void()>> errorCallbacks_;
  std::string preferredPeripheral_;
  std::string fallbackPeripheral_;
  std::string fallbackName_;
  int write_ = 0;
  double writeIssuedAt_ = 0;
};

}  // namespace quor
