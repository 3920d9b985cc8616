#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/PropertyChangedEventHandlerEnhanced.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/values/EnumInfo.h"

namespace quor {

class BluetoothManager;

// The connection popup: shows the robot's connection state, runs an attempt when its connect
// control is pressed, and opens by itself when the link drops (when so set).
class BluetoothPopup : public Lumard::Binding::BindableComponentBase {
 public:
  enum class ConnectionStatus { Disconnected = 0, Searching = 1, Connected = 2, Failed = 3 };

  struct Fields {
    bool autoOpenOnDisconnection = true;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BluetoothPopup, fields)

  ConnectionStatus Status() const { return status_; }
  bool ShowInfo() const { return showInfo_; }
  bool ShowPopup() const { return showPopup_; }

  // Shows the popup with the current connection state and the panel-in sound; nothing when shown.
  void OpenPopup();
  // Hides the popup with the panel-out sound; nothing when hidden.
  void ClosePopup();
  // Shows or hides the help page.
  void OpenInfo() { ShowInfo(true); }
  void CloseInfo() { ShowInfo(false); }
  // The connect control: Searching while an attempt runs, then Connected or Failed; the popup stays.
  void Connect();

  ENGINE_DESCRIBED(BluetoothPopup)

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Task<void> ConnectAsync();
  void OnManagerChanged(Lumard::Binding::IBindingNotify* sender,
                        const Lumard::Binding::PropertyChangedExtendedEventArgs& args);
  void Status(ConnectionStatus value) { SetProperty(status_, value, "Status"); }
  void ShowInfo(bool value) { SetProperty(showInfo_, value, "ShowInfo"); }
  void ShowPopup(bool value) { SetProperty(showPopup_, value, "ShowPopup"); }

  ConnectionStatus status_ = ConnectionStatus::Disconnected;
  bool showInfo_ = false;
  bool showPopup_ = false;
  engine::Ref<BluetoothManager> manager_;
};

ENGINE_ENUM_NAMES(BluetoothPopup::ConnectionStatus, "Disconnected", "Searching", "Connected", "Failed")

}  // namespace quor
