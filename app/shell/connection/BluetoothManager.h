#pragma once

#include <optional>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"

namespace quor {

// Runs the connection attempts of the connection popup: a permission check, the facade's search and
// a time-out, one attempt at a time; and keeps IsConnected for the home page, the calibration wizard
// and the views. It sits on a persistent object of its own, so a second copy destroys only that.
class BluetoothManager : public Lumard::Binding::BindableSingleton<BluetoothManager> {
 public:
  struct Fields {
    float connectionTimeout = 10.0f;  // seconds one attempt may take
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override;

  // Whether the robot is connected, as the facade last said (taken from the facade at start-up).
  bool IsConnected() const { return isConnected_; }

  // Runs a connection attempt or joins the pending one; true when the robot is connected at its end.
  // A refused permission gives false at once; an attempt this call started stops the search when it
  // ends and, on success, applies the stored calibration.
  engine::Task<bool> ConnectAsync();
  // Ends a live link; nothing while not connected.
  void Disconnect();
  // True when the Bluetooth permissions are granted, asking for them when needed.
  static engine::Task<bool> RequestPermissionAsync();

  ENGINE_DESCRIBED(BluetoothManager)

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnConnectedChanged(bool connected);
  void IsConnected(bool value) { SetProperty(isConnected_, value, "IsConnected"); }
  bool AttemptPending() const;
  engine::Routine TimeOut();

  bool isConnected_ = false;
  std::optional<engine::TaskCompletionSource<bool>> connectionTcs;
  engine::Ref<QuorControlManager> control_;
};

}  // namespace quor
