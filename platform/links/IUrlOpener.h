#pragma once

#include <string>

namespace platform {

// The system's handler of addresses: opens an http, https or mailto address in the browser or mail
// program. Other schemes are refused with a log line.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // Asks the system to open the address; false when it was refused or could not be handed over.
  virtual bool Open(const std::string& url) = 0;

  // Whether the address may be opened: http, https or mailto, with no control characters.
  static bool IsOpenable(const std::string& url);
};

}  // namespace platform
