#pragma once

#include <string>

#include "platform/locale/SystemLanguage.h"

namespace platform {

// The device's language and regional settings, as the phone's system settings hold them.
class IDeviceLocale {
 public:
  virtual ~IDeviceLocale() = default;

  // The language the device shows its texts in; Unknown when it names none the platform knows.
  virtual SystemLanguage Language() const = 0;
  // The locale whose conventions numbers are written in, in language-tag form ("it-IT"); "" when the
  // device names none.
  virtual std::string NumberFormatLocale() const = 0;
  // The locale whose conventions dates and times are written in, in the same form.
  virtual std::string DateFormatLocale() const = 0;
};

}  // namespace platform
