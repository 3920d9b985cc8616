#include "platform/locale/DesktopDeviceLocale.h"

#include <cstdlib>
#include <initializer_list>

#include "platform/locale/LocaleName.h"

namespace platform {

namespace {

// The locale the first set variable of the list names, as the C library picks a category's locale.
// A set variable whose value names no language (C, POSIX, a malformed name) still decides: the C
// library does not go on to the next variable either.
std::optional<LocaleName> Pick(const std::string& setting, const DesktopDeviceLocale::Environment& environment,
                               std::initializer_list<const char*> variables) {
  if (!setting.empty()) return LocaleName::Parse(setting);
  for (const char* name : variables) {
    const char* value = environment(name);
    if (value && *value) return LocaleName::Parse(value);
  }
  return std::nullopt;
}

}  // namespace

DesktopDeviceLocale::DesktopDeviceLocale(const std::string& language)
    : DesktopDeviceLocale(language, [](const char* name) { return std::getenv(name); }) {}

DesktopDeviceLocale::DesktopDeviceLocale(const std::string& language, const Environment& environment) {
  if (auto messages = Pick(language, environment, {"LC_ALL", "LC_MESSAGES", "LANG"}))
    language_ = SystemLanguageFromIsoCode(messages->language);
  if (auto numbers = Pick(language, environment, {"LC_ALL", "LC_NUMERIC", "LANG"})) numbers_ = numbers->Tag();
  if (auto dates = Pick(language, environment, {"LC_ALL", "LC_TIME", "LANG"})) dates_ = dates->Tag();
}

}  // namespace platform
