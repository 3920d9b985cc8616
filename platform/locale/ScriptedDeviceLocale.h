/*
 * Holds a language and two format tags in memory and returns them as they were last set, without
 * checking the tags.
 */
#pragma once

#include <string>

#include "platform/locale/IDeviceLocale.h"

namespace platform {

// Locale settings that a test sets: English with United States formats unless it says otherwise.
class ScriptedDeviceLocale final : public IDeviceLocale {
 public:
  ScriptedDeviceLocale() = default;
  // Uses one tag for both numbers and dates. numbers_ is declared before dates_, so it is copied
  // before the text is moved away; swapping the fields would break that.
  ScriptedDeviceLocale(SystemLanguage language, std::string formats)
      : language_(language), numbers_(formats), dates_(std::move(formats)) {}

  void SetLanguage(SystemLanguage language) { language_ = language; }
  void SetNumberFormatLocale(std::string tag) { numbers_ = std::move(tag); }
  void SetDateFormatLocale(std::string tag) { dates_ = std::move(tag); }

  SystemLanguage Language() const override { return language_; }
  std::string NumberFormatLocale() const override { return numbers_; }
  std::string DateFormatLocale() const override { return dates_; }

 private:
  // These starting values apply to the default constructor; the other one replaces all three.
  SystemLanguage language_ = SystemLanguage::English;
  std::string numbers_ = "en-US";
  std::string dates_ = "en-US";
};

}  // namespace platform
