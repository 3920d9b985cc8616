#include "app/shell/connection/BluetoothManager.h"

#include "app/foundation/permissions/BluetoothPermissionManager.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"

namespace quor {

void BluetoothManager::CopyEditorFields(const engine::Component& source) {
  BindableSingleton::CopyEditorFields(source);
  fields = static_cast<const BluetoothManager&>(source).fields;
}

void BluetoothManager::OnStart() {
  QuorControlManager* manager = QuorControlManager::Instance();
  IQuorControl* control = manager ? manager->QuorControl() : nullptr;
  if (!control) {
    engine::Log::Error("BluetoothManager: no robot-control facade in the scene; the robot cannot be connected.");
    return;
  }
  control_ = engine::Ref<QuorControlManager>(manager);
  control->OnConnectedChanged().Add(this, &BluetoothManager::OnConnectedChanged);
  // A manager made while the link is up already (a scene with a fresh copy) starts from the link's
  // state instead of waiting for the next event.
  IsConnected(control->IsConnected());
}

void BluetoothManager::OnDestroy() {
  if (QuorControlManager* manager = control_.Get())
    if (IQuorControl* control = manager->QuorControl())
      control->OnConnectedChanged().Remove(this, &BluetoothManager::OnConnectedChanged);
}

bool BluetoothManager::AttemptPending() const { return connectionTcs && !connectionTcs->Task().IsCompleted(); }

void BluetoothManager::OnConnectedChanged(bool connected) {
  IsConnected(connected);
  if (!connected) return;
  if (AttemptPending()) {
    engine::TaskCompletionSource<bool> source = *connectionTcs;
    source.TrySetResult(true);
    return;
  }
  // A link that came up with no attempt of ours waiting (the facade reconnected, or it answered after
  // the time-out) still gets the stored offsets; the rest pose is left out, as it would cut a move
  // that plays.
  CalibrationManager::ApplyStoredOffsets();
}

engine::Task<bool> BluetoothManager::RequestPermissionAsync() {
  BluetoothPermissionManager& permissions = BluetoothPermissionManager::Instance();
  if (permissions.HasBluetoothPermission()) co_return true;
  const PermissionResult result = co_await permissions.RequestBluetoothPermissionAsync();
  co_return result == PermissionResult::SUCCESS;
}

engine::Task<bool> BluetoothManager::ConnectAsync() {
  if (!co_await RequestPermissionAsync()) {
    engine::Log::Warning("BluetoothManager: the Bluetooth permissions were refused; the robot is not searched.");
    co_return false;
  }
  if (IsConnected()) co_return true;
  if (AttemptPending()) {
    // A second press joins the attempt under way: one search, and only its starter calibrates.
    engine::Task<bool> joined = connectionTcs->Task();
    co_return co_await joined;
  }

  QuorControlManager* manager = control_.Get();
  IQuorControl* control = manager ? manager->QuorControl() : nullptr;
  if (!control) {
    engine::Log::Error("BluetoothManager: no robot-control facade; the robot cannot be connected.");
    co_return false;
  }
  connectionTcs.emplace();
  engine::Task<bool> outcome = connectionTcs->Task();
  control->StartConnecting();
  StartRoutine(TimeOut());
  const bool connected = co_await outcome;

  StopAllRoutines();
  manager = control_.Get();
  control = manager ? manager->QuorControl() : nullptr;
  if (control) control->StopConnecting();
  if (connected) CalibrationManager::SendCalibration();
  co_return connected;
}

engine::Routine BluetoothManager::TimeOut() {
  co_await engine::WaitForSeconds(fields.connectionTimeout);
  if (AttemptPending()) {
    engine::Log::Info("BluetoothManager: the robot was not found within {} s.", fields.connectionTimeout);
    engine::TaskCompletionSource<bool> source = *connectionTcs;
    source.TrySetResult(false);
  }
}

void BluetoothManager::Disconnect() {
  if (!IsConnected()) return;
  if (QuorControlManager* manager = control_.Get())
    if (IQuorControl* control = manager->QuorControl()) control->Disconnect();
}

void BluetoothManager::Describe(engine::PropertyTableBuilder<BluetoothManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BluetoothManager>>();
  table.Add("IsConnected", &BluetoothManager::IsConnected);
}

}  // namespace quor
