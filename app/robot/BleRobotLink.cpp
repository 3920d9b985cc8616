// The Bluetooth LE side of BleRobot: connection, write loop, drops and reconnection.
#include <algorithm>
#include <cctype>
#include <vector>

#include "app/robot/BleRobot.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace quor {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool SameId(const std::string& reported, const char* full, const char* compact) {
  std::string r = Lower(reported);
  return r == Lower(full) || r == Lower(compact);
}

std::string_view AnswerName(platform::PermissionAnswer answer) {
  switch (answer) {
    case platform::PermissionAnswer::Denied: return "Denied";
    case platform::PermissionAnswer::Granted: return "Granted";
    case platform::PermissionAnswer::AskAgain: return "AskAgain";
  }
  return "Unknown";
}

double RealNow() { return engine::RuntimeContext::Current().GetClock().Now(); }

}  // namespace

platform::IBleCentral& BleRobot::Central() const { return platform::Services::Get<platform::IBleCentral>(); }

void BleRobot::SetStatusText(const std::string& value) {
  if (auto* label = fields.text.Get()) label->Text(value);
}

void BleRobot::OnStart() {
  ResetStatus(true);
  engine::Time::TargetFrameRate(60);
}

int BleRobot::GetSDKLevel() const { return platform::Services::Get<platform::IRuntimePermissions>().SdkLevel(); }

bool BleRobot::CheckBLPermission() {
  auto& permissions = platform::Services::Get<platform::IRuntimePermissions>();
  std::vector<std::string> list;
  if (GetSDKLevel() > 30) {
    list = {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"};
  } else {
    list = {"android.permission.ACCESS_FINE_LOCATION"};
  }
  for (const auto& permission : list) {
    if (permissions.HasUserAuthorizedPermission(permission)) continue;
    platform::PermissionAnswer answer = permissions.RequestUserPermission(permission);
    if (answer == platform::PermissionAnswer::Granted) continue;
    engine::Log::Info("Permission state: {}", AnswerName(answer));
    return false;
  }
  return true;
}

void BleRobot::ResetPacing() {
  lastInteractionDelta_ = 0;
  bleSent_ = false;
  ++write_;  // a completion still on its way belongs to no write any more
}

void BleRobot::AbandonAttempt(const std::string& why) {
  engine::Log::Warning("BleRobot: {}", why);
  ++attempt_;
  connecting_ = false;
  aboutToConnect_ = false;
  reconnecting_ = false;
  errorCallbacks_.clear();
  SetProperty(_isSearching, false, "IsSearching");
  auto& central = Central();
  central.StopScan();
  central.DisconnectAll();
  central.DeInitialize([] {});
  // A transient fault (a start error, a robot that did not offer its characteristic in time) must not
  // end a link the app still wants for good.
  if (wantLink_) ScheduleRetry();
}

void BleRobot::ScheduleRetry() {
  int pause = RETRY_FIRST_PAUSE;
  for (int i = 0; i < retries_ && pause < RETRY_LONGEST_PAUSE; ++i) pause *= 2;
  pause = std::min(pause, RETRY_LONGEST_PAUSE);
  ++retries_;
  retryPending_ = true;
  engine::Log::Warning("BleRobot: the link is still wanted; connecting again in {} s (retry {}).", pause / 1000,
                       retries_);
  RetryAfterPause(attempt_, pause).Forget();
}

engine::Task<void> BleRobot::RetryAfterPause(int attempt, int milliseconds) {
  co_await engine::Task<>::Delay(milliseconds);
  // A Connect, StopConnecting or Disconnect during the pause has taken over or called it off.
  if (!Current(attempt) || !retryPending_ || !wantLink_ || _isConnected) co_return;
  BeginAttempt(nullptr);
}

void BleRobot::Connect(std::function<void()> onError) {
  if (_isConnected) return;
  ++requestEpoch_;  // a stop asked for before this call no longer applies
  if (connecting_ || reconnecting_) {
    // A second attempt beside the running one would open a second link to the robot: join it.
    if (onError) errorCallbacks_.push_back(std::move(onError));
    engine::Log::Info("BleRobot: a connection attempt is under way; Connect joins it.");
    return;
  }
  BeginAttempt(std::move(onError));
}

void BleRobot::BeginAttempt(std::function<void()> onError) {
  if (!CheckBLPermission()) {
    if (reconnecting_ || retryPending_) {
      // Nothing else would ever end a reconnection that may not scan.
      engine::Log::Warning("BleRobot: reconnecting stopped: a Bluetooth permission is refused.");
      ++attempt_;
      connecting_ = false;
      aboutToConnect_ = false;
      reconnecting_ = false;
      retryPending_ = false;
      wantLink_ = false;
      errorCallbacks_.clear();
    }
    return;
  }
  connecting_ = true;
  engine::Log::Info("Start");
  int attempt = ++attempt_;
  closedByApp_ = false;
  reconnecting_ = false;
  retryPending_ = false;
  aboutToConnect_ = false;  // nothing of this attempt has been found yet
  robotFound_ = false;
  characteristicFound_ = false;
  fallbackPeripheral_.clear();
  if (onError) errorCallbacks_.push_back(std::move(onError));
  engine::Ref<BleRobot> self(this);
  Central().Initialize(
      true, false,
      [self, attempt] {
        if (self && self->Current(attempt)) self->ScanAfterReady(attempt).Forget();
      },
      [self, attempt](const std::string& error) {
        engine::Log::Error("BleRobot: the Bluetooth LE API could not start: {}", error);
        if (!self || !self->Current(attempt)) return;
        // The attempt ends here instead of staying in Connecting with nothing under way; the callers
        // hear of it once it has ended, so that one that connects again starts afresh.
        auto callbacks = std::move(self->errorCallbacks_);
        self->errorCallbacks_.clear();
        self->AbandonAttempt("connection attempt ended after the start error");
        for (auto& callback : callbacks) callback();
      });
}

engine::Task<void> BleRobot::ScanAfterReady(int attempt) {
  co_await engine::Task<>::Delay(FIXED_DELAY);
  if (Current(attempt)) StartScan(attempt);
}

void BleRobot::StartScan(int attempt) {
  SetStatusText("Searching QUOr");
  SetProperty(_isSearching, true, "IsSearching");
  engine::Ref<BleRobot> self(this);
  Central().ScanForPeripheralsWithServices([self, attempt](const std::string& identifier, const std::string& name) {
    if (self && self->Current(attempt)) self->OnScanResult(attempt, identifier, name);
  });
}

void BleRobot::OnScanResult(int attempt, const std::string& identifier, const std::string& name) {
  if (robotFound_ || name.empty() || Lower(name) != Lower(ROBOT_NAME)) return;
  // After a drop the robot the app had comes first; another one of the same name only after a grace.
  if (!preferredPeripheral_.empty() && identifier != preferredPeripheral_) {
    if (fallbackPeripheral_.empty()) {
      fallbackPeripheral_ = identifier;
      fallbackName_ = name;
      TakeFallbackRobot(attempt).Forget();
    }
    return;
  }
  robotFound_ = true;
  Central().StopScan();
  ConnectToRobot(attempt, identifier, name).Forget();
}

engine::Task<void> BleRobot::TakeFallbackRobot(int attempt) {
  co_await engine::Task<>::Delay(PREFERRED_ROBOT_GRACE);
  if (!Current(attempt) || robotFound_) co_return;
  robotFound_ = true;
  Central().StopScan();
  co_await ConnectToRobot(attempt, fallbackPeripheral_, fallbackName_);
}

engine::Task<void> BleRobot::ConnectToRobot(int attempt, std::string identifier, std::string name) {
  co_await engine::Task<>::Delay(FIXED_DELAY);
  if (!Current(attempt)) co_return;
  SetStatusText("Connecting...");
  aboutToConnect_ = true;
  engine::Ref<BleRobot> self(this);
  Central().ConnectToPeripheral(
      identifier, [name](const std::string&) { engine::Log::Info("Connect: {}", name); },
      [](const std::string&, const std::string& service) { engine::Log::Info("Service: {}", service); },
      [self, attempt](const std::string& id, const std::string& service, const std::string& characteristic) {
        if (self) self->OnCharacteristic(attempt, id, service, characteristic);
      },
      [self, attempt](const std::string& id) {
        if (self) self->OnPeripheralDisconnected(attempt, id);
      });
  WatchForCharacteristic(attempt).Forget();
}

engine::Task<void> BleRobot::WatchForCharacteristic(int attempt) {
  co_await engine::Task<>::Delay(CHARACTERISTIC_TIMEOUT);
  if (Current(attempt) && !characteristicFound_ && !_isConnected)
    AbandonAttempt("the robot offered no write characteristic; the connection attempt ended");
}

void BleRobot::OnCharacteristic(int attempt, const std::string& identifier, const std::string& service,
                                const std::string& characteristic) {
  engine::Log::Info("Characteristic: {}->{}", service, characteristic);
  if (!SameId(service, GATT_ROBOT_SERVICE, GATT_ROBOT_SERVICE_COMPACT) ||
      !SameId(characteristic, GATT_ROBOT_WRITE_CHARACTERISTIC, GATT_ROBOT_WRITE_CHARACTERISTIC_COMPACT))
    return;
  if (!Current(attempt) || characteristicFound_) return;
  characteristicFound_ = true;
  DeclareLinkUp(attempt, identifier).Forget();
}

engine::Task<void> BleRobot::DeclareLinkUp(int attempt, std::string identifier) {
  co_await engine::Task<>::Delay(static_cast<int>(fields.firstConnectDelay * 1000.0f));
  // A drop, a stop or a disconnection during the settling time leaves the link down.
  if (!Current(attempt)) co_return;
  connectedPeripheral_ = identifier;
  preferredPeripheral_ = identifier;
  wantLink_ = true;
  retries_ = 0;
  ++requestEpoch_;
  errorCallbacks_.clear();
  ResetPacing();
  SetProperty(_isConnected, true, "IsConnected");
  SetProperty(_isSearching, false, "IsSearching");
  SetStatusText("Connected!");
  connecting_ = false;
  aboutToConnect_ = false;
}

void BleRobot::OnFixedStep() {
  if (!_isConnected) return;
  if (bleSent_) {
    if (RealNow() - writeIssuedAt_ < WRITE_COMPLETION_TIMEOUT) return;
    engine::Log::Warning("BleRobot: no completion came for a write within {} s; it counts as done.",
                         WRITE_COMPLETION_TIMEOUT);
    lastInteractionDelta_ = 0;
    bleSent_ = false;
    ++write_;
    return;
  }
  float scale = engine::Time::TimeScale();
  float step = engine::Time::FixedDeltaTime();
  lastInteractionDelta_ += scale > 0 ? step / scale : step;
  if (!(lastInteractionDelta_ > fields.interactionDelay)) return;
  WriteFrame();
}

void BleRobot::WriteFrame() {
  bleSent_ = true;
  writeIssuedAt_ = RealNow();
  int write = ++write_;
  const auto& frame = status_.BleCommandArray();
  std::vector<uint8_t> copy(frame.begin(), frame.end());  // the bytes as they are now
  engine::Ref<BleRobot> self(this);
  Central().WriteCharacteristic(connectedPeripheral_, GATT_ROBOT_SERVICE, GATT_ROBOT_WRITE_CHARACTERISTIC,
                                std::move(copy), false, [self, write](const std::string&) {
                                  if (self) self->OnWriteDone(write);
                                });
}

void BleRobot::OnWriteDone(int write) {
  if (write != write_) return;  // a late completion of a write that already counted as done
  lastInteractionDelta_ = 0;
  bleSent_ = false;
}

void BleRobot::StopConnecting() {
  if (retryPending_) {
    // Nothing runs during the pause before a retry: there is no scan to let finish.
    ++attempt_;
    retryPending_ = false;
    wantLink_ = false;
    SetStatusText("Research stopped");
    return;
  }
  if (!_isSearching && !connecting_ && !_isConnected) {
    SetStatusText("Not searching already");
    return;
  }
  // The app gives up a link that is not up: should this attempt fail, it is not retried.
  if (!_isConnected) wantLink_ = false;
  StopScanLater(requestEpoch_).Forget();
}

engine::Task<void> BleRobot::StopScanLater(int epoch) {
  co_await engine::Task<>::Delay(2000);
  // A Connect made since (the connection flow makes one after each outcome) starts what this stop
  // must not end.
  if (epoch != requestEpoch_) co_return;
  if (!_isSearching || aboutToConnect_ || _isConnected) co_return;
  ++attempt_;
  Central().StopScan();
  SetProperty(_isSearching, false, "IsSearching");
  connecting_ = false;
  errorCallbacks_.clear();
  SetStatusText("Research stopped");
}

void BleRobot::Disconnect() {
  if (_isConnected && !connecting_) {
    closedByApp_ = true;
    wantLink_ = false;
    ++requestEpoch_;
    ++attempt_;
    auto& central = Central();
    central.DisconnectAll();
    connectedPeripheral_.clear();
    ResetPacing();
    SetProperty(_isConnected, false, "IsConnected");
    central.DeInitialize([] {});
    SetProperty(_isSearching, false, "IsSearching");
    connecting_ = false;
    SetStatusText("Disconnected");
  } else if (!_isConnected && !connecting_) {
    SetStatusText("Already not connected");
    // The app no longer wants the link: a retry waiting for its pause is called off, and a
    // reconnection under way is not retried should it fail.
    wantLink_ = false;
    ++requestEpoch_;
    if (retryPending_) {
      retryPending_ = false;
      ++attempt_;
    }
  }
}

void BleRobot::OnPeripheralDisconnected(int attempt, const std::string& identifier) {
  if (closedByApp_) {
    // The app closed the link itself: no reconnection.
    engine::Log::Info("Disconnected: {}", identifier);
    return;
  }
  if (!Current(attempt)) return;  // an attempt that was already given up
  int dropped = ++attempt_;
  reconnecting_ = true;
  ++requestEpoch_;
  SetProperty(_isConnected, false, "IsConnected");
  SetProperty(_isSearching, false, "IsSearching");
  connectedPeripheral_.clear();
  ReconnectAfterDrop(dropped, identifier).Forget();
}

engine::Task<void> BleRobot::ReconnectAfterDrop(int attempt, std::string identifier) {
  co_await engine::Task<>::Delay(FIXED_DELAY);
  if (!Current(attempt)) co_return;
  SetStatusText("Disconnected");
  engine::Log::Info("Disconnected: {}", identifier);
  ResetPacing();
  engine::Ref<BleRobot> self(this);
  Central().DeInitialize([self, attempt] {
    if (self && self->Current(attempt)) self->ConnectAfterDeInit(attempt, nullptr).Forget();
  });
}

engine::Task<void> BleRobot::ConnectAfterDeInit(int attempt, std::function<void()> onError) {
  co_await engine::Task<>::Delay(FIXED_DELAY);
  if (Current(attempt)) BeginAttempt(std::move(onError));
}

void BleRobot::Retry(std::function<void()> onError) {
  if (_isConnected) return;
  int attempt = ++attempt_;
  ++requestEpoch_;
  reconnecting_ = true;
  retryPending_ = false;
  aboutToConnect_ = false;
  // The running attempt ends here, with any link it opened, so that the new one cannot make a second.
  auto& central = Central();
  central.StopScan();
  central.DisconnectAll();
  SetProperty(_isSearching, false, "IsSearching");
  engine::Ref<BleRobot> self(this);
  central.DeInitialize([self, attempt, onError] {
    if (self && self->Current(attempt)) self->ConnectAfterDeInit(attempt, onError).Forget();
  });
}

void BleRobot::Stop() {
  if (!_isConnected) return;
  Central().StopScan();
  SetProperty(_isSearching, false, "IsSearching");
}

}  // namespace quor
