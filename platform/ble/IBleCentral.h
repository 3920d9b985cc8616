#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The phone's Bluetooth LE central role, as the app's transport uses it. Every callback arrives on
// the main thread, and never inside the call that asked for it.
class IBleCentral {
 public:
  using Callback = std::function<void()>;
  using TextCallback = std::function<void(const std::string&)>;
  using ScanCallback = std::function<void(const std::string& identifier, const std::string& name)>;
  using ServiceCallback = std::function<void(const std::string& identifier, const std::string& service)>;
  using CharacteristicCallback =
      std::function<void(const std::string& identifier, const std::string& service, const std::string& characteristic)>;

  virtual ~IBleCentral() = default;

  // Starts the API in the central role; `onReady` once it can scan, `onError` with a text on failure.
  virtual void Initialize(bool asCentral, bool asPeripheral, Callback onReady, TextCallback onError) = 0;
  // Shuts the API down; `onDone` when it has.
  virtual void DeInitialize(Callback onDone) = 0;
  // Scans without a service filter; every peripheral found is reported with its identifier and
  // advertised name (empty when it advertises none). Peripherals seen before are reported again.
  virtual void ScanForPeripheralsWithServices(ScanCallback onResult) = 0;
  virtual void StopScan() = 0;
  // Connects; `onCharacteristic` runs once per characteristic discovered, `onDisconnected` when the
  // link drops (or is closed). Every call opens a link of its own: connecting again without closing
  // the first link holds two.
  virtual void ConnectToPeripheral(const std::string& identifier, TextCallback onConnected, ServiceCallback onService,
                                   CharacteristicCallback onCharacteristic, TextCallback onDisconnected) = 0;
  // Writes `data` (taken by value: the bytes as they were when the write was issued);
  // `onDone` once it has been handed over.
  virtual void WriteCharacteristic(const std::string& identifier, const std::string& service,
                                   const std::string& characteristic, std::vector<uint8_t> data, bool withResponse,
                                   TextCallback onDone) = 0;
  // Closes every link.
  virtual void DisconnectAll() = 0;
};

}  // namespace platform
