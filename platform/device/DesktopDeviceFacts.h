#pragma once

#include <filesystem>
#include <string>

#include "platform/device/IDeviceFacts.h"

namespace platform {

// The facts of a Linux desktop, read once when the service is made: the machine's product name and
// host name, its machine id, the processor and memory from /proc and /sys, and the system from
// /etc/os-release and uname. The app draws with its own CPU rasterizer on the main thread, which is
// what the graphics facts say. Files that are missing or do not read as expected leave their facts
// empty.
class DesktopDeviceFacts final : public IDeviceFacts {
 public:
  // The facts of this machine, its files found under `root` (a test's stand-in for "/").
  explicit DesktopDeviceFacts(const std::filesystem::path& root = "/");

  DeviceFacts Facts() const override { return facts_; }

 private:
  DeviceFacts facts_;
};

}  // namespace platform
