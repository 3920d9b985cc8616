#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A locale as a language and an optional region, read from the names systems use: POSIX locale
// names ("it_IT.UTF-8", "de_CH@euro", "en") and language tags ("it-IT").
struct LocaleName {
  std::string language;  // lower case, two or three letters
  std::string region;    // upper case, two letters or three digits; may be empty

  // The name in language-tag form: "it-IT", or "it" without a region.
  std::string Tag() const;

  // Reads a locale name; none for an empty text, the C and POSIX locales (which name no language)
  // and text of another shape. A codeset after "." and a modifier after "@" are ignored.
  static std::optional<LocaleName> Parse(std::string_view text);

  bool operator==(const LocaleName&) const = default;
};

}  // namespace platform
