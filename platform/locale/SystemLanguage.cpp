/*
 * Translates between the language values, their English names and their ISO codes by searching two
 * constant tables from the top. The main table serves both directions, while the aliases are read
 * only when a code is looked up, after the main table had no match. Whatever is not found becomes
 * Unknown, so neither function throws for an unknown language.
 */
#include "platform/locale/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {

namespace {

// The texts are views of string literals, which live as long as the program, so a name handed out
// from here stays valid.
struct LanguageEntry {
  SystemLanguage language;
  std::string_view name;
  // Both codes must be in lower case, because the lookup lowers its input and then compares
  // exactly.
  std::string_view twoLetters;
  std::string_view threeLetters;
};

// One row per language after Unknown, in the enumeration's order.
constexpr std::array<LanguageEntry, 42> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af", "afr"},
    {SystemLanguage::Arabic, "Arabic", "ar", "ara"},
    {SystemLanguage::Basque, "Basque", "eu", "eus"},
    {SystemLanguage::Belarusian, "Belarusian", "be", "bel"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg", "bul"},
    {SystemLanguage::Catalan, "Catalan", "ca", "cat"},
    {SystemLanguage::Chinese, "Chinese", "zh", "zho"},
    {SystemLanguage::Croatian, "Croatian", "hr", "hrv"},
    {SystemLanguage::Czech, "Czech", "cs", "ces"},
    {SystemLanguage::Danish, "Danish", "da", "dan"},
    {SystemLanguage::Dutch, "Dutch", "nl", "nld"},
    {SystemLanguage::English, "English", "en", "eng"},
    {SystemLanguage::Estonian, "Estonian", "et", "est"},
    {SystemLanguage::Faroese, "Faroese", "fo", "fao"},
    {SystemLanguage::Finnish, "Finnish", "fi", "fin"},
    {SystemLanguage::French, "French", "fr", "fra"},
    {SystemLanguage::German, "German", "de", "deu"},
    {SystemLanguage::Greek, "Greek", "el", "ell"},
    {SystemLanguage::Hebrew, "Hebrew", "he", "heb"},
    {SystemLanguage::Hindi, "Hindi", "hi", "hin"},
    {SystemLanguage::Hungarian, "Hungarian", "hu", "hun"},
    {SystemLanguage::Icelandic, "Icelandic", "is", "isl"},
    {SystemLanguage::Indonesian, "Indonesian", "id", "ind"},
    {SystemLanguage::Italian, "Italian", "it", "ita"},
    {SystemLanguage::Japanese, "Japanese", "ja", "jpn"},
    {SystemLanguage::Korean, "Korean", "ko", "kor"},
    {SystemLanguage::Latvian, "Latvian", "lv", "lav"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt", "lit"},
    {SystemLanguage::Norwegian, "Norwegian", "no", "nor"},
    {SystemLanguage::Polish, "Polish", "pl", "pol"},
    {SystemLanguage::Portuguese, "Portuguese", "pt", "por"},
    {SystemLanguage::Romanian, "Romanian", "ro", "ron"},
    {SystemLanguage::Russian, "Russian", "ru", "rus"},
    {SystemLanguage::Serbian, "Serbian", "sr", "srp"},
    {SystemLanguage::Slovak, "Slovak", "sk", "slk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl", "slv"},
    {SystemLanguage::Spanish, "Spanish", "es", "spa"},
    {SystemLanguage::Swedish, "Swedish", "sv", "swe"},
    {SystemLanguage::Thai, "Thai", "th", "tha"},
    {SystemLanguage::Turkish, "Turkish", "tr", "tur"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk", "ukr"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi", "vie"},
}};

// Codes that older systems and the C library still write for a language.
struct AliasEntry {
  std::string_view code;
  SystemLanguage language;
};
// Two codes may lead to one language here, which the main table with its single row per language
// cannot express: "nb" and "nn" both give Norwegian, whose own row has "no".
constexpr std::array<AliasEntry, 4> kAliases{{
    {"iw", SystemLanguage::Hebrew},
    {"in", SystemLanguage::Indonesian},
    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},
}};

}  // namespace

// A language added to the enumeration without a row in the table would be named "Unknown" here and
// could not be reached by its codes.
std::string_view SystemLanguageName(SystemLanguage language) {
  for (const LanguageEntry& entry : kLanguages)
    if (entry.language == language) return entry.name;
  return "Unknown";
}

SystemLanguage SystemLanguageFromIsoCode(std::string_view code) {
  // Only a bare code fits: "it-IT" has five characters and gives Unknown, so callers must cut off
  // the region first.
  if (code.size() < 2 || code.size() > 3) return SystemLanguage::Unknown;
  std::string lower;
  for (char c : code) {
    // A single character that is not a letter refuses the whole code. The cast keeps bytes above
    // 0x7F from reaching isalpha as negative numbers.
    if (!std::isalpha(static_cast<unsigned char>(c))) return SystemLanguage::Unknown;
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "ITA" is "ita" by now and matches the third column of the Italian row. Two- and three-letter
  // codes differ in length, so one pass can test both columns.
  for (const LanguageEntry& entry : kLanguages)
    if (lower == entry.twoLetters || lower == entry.threeLetters) return entry.language;
  // "iw" has no row above and finds Hebrew here.
  for (const AliasEntry& alias : kAliases)
    if (lower == alias.code) return alias.language;
  // A well-formed code without an entry ends here, such as "ger": the German row holds "deu".
  return SystemLanguage::Unknown;
}

}  // namespace platform
