/*
 * Drives the connection popup's three bindable properties from two sources: the manager's change
 * events and the outcome of an attempt started here. An event sets the status and, on a lost link,
 * may open the popup. A press of the connect control shows the search, waits for the manager's
 * attempt and then shows its result.
 */
#include "app/shell/connection/BluetoothPopup.h"

#include "app/foundation/popups/PopupSounds.h"
#include "app/shell/connection/BluetoothManager.h"
#include "engine/core/Log.h"

namespace quor {

void BluetoothPopup::OnStart() {
  BluetoothManager* manager = BluetoothManager::Instance();
  if (!manager) {
    engine::Log::Error("BluetoothPopup: no BluetoothManager in the scene.");
    return;
  }
  manager_ = engine::Ref<BluetoothManager>(manager);
  // The current state is not copied here, since OpenPopup reads it from the manager whenever it
  // shows the popup.
  manager->SubscribePropertyChanged(
      Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&BluetoothPopup::OnManagerChanged>(this));
}

void BluetoothPopup::OnDestroy() {
  if (BluetoothManager* manager = manager_.Get())
    manager->UnsubscribePropertyChanged(
        Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&BluetoothPopup::OnManagerChanged>(this));
}

void BluetoothPopup::OnManagerChanged(Lumard::Binding::IBindingNotify*,
                                      const Lumard::Binding::PropertyChangedExtendedEventArgs& args) {
  const std::optional<bool> connected = args.NewValue.TryAs<bool>();
  if (!connected) return;
  if (*connected) {
    Status(ConnectionStatus::Connected);
    return;
  }
  Status(ConnectionStatus::Disconnected);
  if (fields.autoOpenOnDisconnection && !showPopup_) OpenPopup();
}

void BluetoothPopup::OpenPopup() {
  // Keeps a second call from replaying the sound or closing a help page that is being read.
  if (showPopup_) return;
  const BluetoothManager* manager = BluetoothManager::Instance();
  // A missing manager counts as disconnected, and a Failed left by an earlier attempt gives way to
  // the live state.
  Status(manager && manager->IsConnected() ? ConnectionStatus::Connected : ConnectionStatus::Disconnected);
  ShowInfo(false);
  ShowPopup(true);
  PlayPopupSound(AudioSFXManager::SFXType::PanelIn);
}

void BluetoothPopup::ClosePopup() {
  if (!showPopup_) return;
  ShowPopup(false);
  PlayPopupSound(AudioSFXManager::SFXType::PanelOut);
}

// Nobody awaits the task; its outcome reaches the views through Status.
void BluetoothPopup::Connect() { ConnectAsync().Forget(); }

engine::Task<void> BluetoothPopup::ConnectAsync() {
  BluetoothManager* manager = BluetoothManager::Instance();
  if (!manager) {
    engine::Log::Error("BluetoothPopup: no BluetoothManager in the scene.");
    co_return;
  }
  Status(ConnectionStatus::Searching);
  const bool connected = co_await manager->ConnectAsync();
  // A popup destroyed meanwhile never gets here: its member coroutine ends with it.
  ShowInfo(false);
  // Failed stands for a refused permission, a missing facade and a time-out alike, as the manager
  // returns false for each.
  Status(connected ? ConnectionStatus::Connected : ConnectionStatus::Failed);
}

void BluetoothPopup::Describe(engine::PropertyTableBuilder<BluetoothPopup>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Status", &BluetoothPopup::Status);
  table.Add("ShowInfo", &BluetoothPopup::ShowInfo);
  table.Add("ShowPopup", &BluetoothPopup::ShowPopup);
}

}  // namespace quor
