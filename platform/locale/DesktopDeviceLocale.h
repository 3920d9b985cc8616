#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/locale/IDeviceLocale.h"

namespace platform {

// The desktop's locale settings, read once from the environment as the C library reads them: the
// language from LC_ALL, else LC_MESSAGES, else LANG; number formats from LC_ALL, else LC_NUMERIC,
// else LANG; date formats the same way with LC_TIME. A variable that is unset or empty counts as
// absent. A setting of the app (the --language option) takes LC_ALL's place when it is given.
class DesktopDeviceLocale final : public IDeviceLocale {
 public:
  // Reads a variable of the environment; null when it is unset.
  using Environment = std::function<const char*(const char*)>;

  // Reads the process's environment; `language` is the app's setting ("" for none), a locale name
  // such as "it" or "it_IT.UTF-8".
  explicit DesktopDeviceLocale(const std::string& language = {});
  DesktopDeviceLocale(const std::string& language, const Environment& environment);

  SystemLanguage Language() const override { return language_; }
  std::string NumberFormatLocale() const override { return numbers_; }
  std::string DateFormatLocale() const override { return dates_; }

 private:
  SystemLanguage language_ = SystemLanguage::Unknown;
  std::string numbers_;
  std::string dates_;
};

}  // namespace platform
