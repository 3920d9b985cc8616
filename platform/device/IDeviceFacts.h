#pragma once

#include <string>

namespace platform {

// What the device says about itself: its kind and names, its graphics, its processor and memory.
// Facts the platform cannot tell are empty texts and zeros.
struct DeviceFacts {
  std::string deviceModel;
  std::string deviceName;
  std::string deviceType;
  // An identifier that stays the same for this device across runs.
  std::string deviceUniqueIdentifier;
  std::string graphicsDeviceName;
  std::string graphicsDeviceType;
  std::string graphicsDeviceVendor;
  // In megabytes.
  int graphicsMemorySize = 0;
  bool graphicsMultiThreaded = false;
  // The system's name and version.
  std::string operatingSystem;
  int processorCount = 0;
  // In megahertz.
  int processorFrequency = 0;
  std::string processorType;
  std::string renderingThreadingMode;
  // In megabytes.
  int systemMemorySize = 0;
};

// The device facts service.
class IDeviceFacts {
 public:
  virtual ~IDeviceFacts() = default;

  // The facts as they are now; main thread.
  virtual DeviceFacts Facts() const = 0;
};

}  // namespace platform
