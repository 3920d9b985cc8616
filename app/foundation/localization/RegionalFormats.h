#pragma once

#include <string_view>

namespace engine {
class CultureInfo;
}

namespace platform {
class IDeviceLocale;
}

namespace quor {

// The device's regional formats as a culture of the text module: numbers as the device's number
// locale writes them, dates and times as its date locale does.
class RegionalFormats {
 public:
  // The culture for the device's settings. A locale the text module has no culture for is taken by
  // its language where the module has a culture of it ("it" gives it-IT), else the invariant culture
  // stands in, with an info line. When the two locales differ, the culture is a blend named after
  // the number locale; blends live for the whole program, like every culture.
  static const engine::CultureInfo& FromDevice(const platform::IDeviceLocale& locale);
  // Makes the device's culture the current one of the runtime context, so that text formatted without
  // a culture follows the device; with no locale service the current culture stays as it is.
  static void ApplyDeviceFormats();

  // The module's culture for a language tag as above, or null when it has none.
  static const engine::CultureInfo* CultureFor(std::string_view tag);
};

}  // namespace quor
