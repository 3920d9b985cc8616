#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/PropertyChangedEventHandlerEnhanced.h"
#include "engine/scene/Ref.h"

namespace quor {

class BluetoothManager;

// The connection button: follows the robot's connection state for its views and opens the
// connection popup when pressed.
class BluetoothButton : public Lumard::Binding::BindableComponentBase {
 public:
  bool IsConnected() const { return isConnected_; }

  // Opens the scene's connection popup, also when its object is inactive; nothing without one.
  void Clicked();

  ENGINE_DESCRIBED(BluetoothButton)

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnManagerChanged(Lumard::Binding::IBindingNotify* sender,
                        const Lumard::Binding::PropertyChangedExtendedEventArgs& args);
  void IsConnected(bool value) { SetProperty(isConnected_, value, "IsConnected"); }

  bool isConnected_ = false;
  engine::Ref<BluetoothManager> manager_;
};

}  // namespace quor
