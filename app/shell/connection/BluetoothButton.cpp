/*
 * Mirrors the connection manager's state into a bindable property of the button and turns a press
 * into opening the popup. Start-up subscribes first and then copies the current value, so the
 * views are right even if no change ever follows. Later changes come in through the handler until
 * destruction unsubscribes it.
 */
#include "app/shell/connection/BluetoothButton.h"

#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/BluetoothPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace quor {

void BluetoothButton::OnStart() {
  BluetoothManager* manager = BluetoothManager::Instance();
  if (!manager) {
    engine::Log::Error("BluetoothButton: no BluetoothManager in the scene.");
    return;
  }
  manager_ = engine::Ref<BluetoothManager>(manager);
  manager->SubscribePropertyChanged(
      Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&BluetoothButton::OnManagerChanged>(this));
  IsConnected(manager->IsConnected());
}

void BluetoothButton::OnDestroy() {
  // Empty when start-up found no manager, and then there is no subscription to take back.
  if (BluetoothManager* manager = manager_.Get())
    manager->UnsubscribePropertyChanged(
        Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind<&BluetoothButton::OnManagerChanged>(this));
}

void BluetoothButton::OnManagerChanged(Lumard::Binding::IBindingNotify*,
                                       const Lumard::Binding::PropertyChangedExtendedEventArgs& args) {
  // The property's name is not checked: a bool counts as the connection state and other types are
  // ignored.
  if (const std::optional<bool> connected = args.NewValue.TryAs<bool>()) IsConnected(*connected);
}

void BluetoothButton::Clicked() {
  if (BluetoothPopup* popup = engine::FindObjectOfType<BluetoothPopup>(true)) popup->OpenPopup();
}

void BluetoothButton::Describe(engine::PropertyTableBuilder<BluetoothButton>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsConnected", &BluetoothButton::IsConnected);
}

}  // namespace quor
