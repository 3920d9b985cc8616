#pragma once

#include <string_view>

namespace platform {

// The language the device's system is set to, as the platform reports it. The app compares these
// values and prints their names; it never counts on their numbers.
enum class SystemLanguage {
  Unknown,
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Croatian,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Serbian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// The language's English name ("Italian"), "Unknown" for Unknown.
std::string_view SystemLanguageName(SystemLanguage language);

// The language of a two- or three-letter ISO 639 code in either case ("it", "IT", "ita"), Unknown
// for a code the platform does not know. Older codes the C library still uses ("iw", "in", "no",
// "nb", "nn") map to their languages.
SystemLanguage SystemLanguageFromIsoCode(std::string_view code);

}  // namespace platform
