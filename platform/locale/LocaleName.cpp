/*
 * Splits a system locale name into language and region, checks the shape of both and brings them
 * to one letter case, so that "IT_it.UTF-8" and "it-IT" compare equal.
 */
#include "platform/locale/LocaleName.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// The character functions are undefined for negative values, so each char goes through unsigned
// char first.
bool AllOf(std::string_view text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view text, int (*convert)(int)) {
  std::string out;
  for (char c : text) out += static_cast<char>(convert(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string LocaleName::Tag() const { return region.empty() ? language : language + "-" + region; }

std::optional<LocaleName> LocaleName::Parse(std::string_view text) {
  // The codeset and the modifier say nothing about language or region.
  text = text.substr(0, std::min(text.find('.'), text.find('@')));
  if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;
  // "de_CH@euro" is "de_CH" by now and splits at 2 into "de" and "CH"; without a separator the
  // whole text is the language.
  size_t split = text.find_first_of("_-");
  std::string_view language = text.substr(0, split);
  std::string_view region = split == std::string_view::npos ? std::string_view{} : text.substr(split + 1);
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, &isalpha)) return std::nullopt;
  // A separator demands a region, so "it_" is refused, as is "zh-Hans-CN", whose rest "Hans-CN" is
  // too long.
  if (split != std::string_view::npos) {
    bool letters = region.size() == 2 && AllOf(region, &isalpha);
    bool digits = region.size() == 3 && AllOf(region, &isdigit);
    if (!letters && !digits) return std::nullopt;
  }
  return LocaleName{Cased(language, &tolower), Cased(region, &toupper)};
}

}  // namespace platform
