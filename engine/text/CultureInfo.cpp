/*
 * Holds the number and date conventions of four cultures and picks one by name or from the current
 * runtime context. Each culture is a function-local static, put together on the first call of its
 * function by two helpers that fill the format structs. Lookups hand out that one object, and the
 * context's store keeps just its address, so switching the current culture copies no culture data.
 */
#include "engine/text/CultureInfo.h"

#include "engine/core/RuntimeContext.h"

namespace engine {

namespace {

// The data below is what .NET reports for these cultures on its ICU-based globalization (the default
// on every platform since .NET 5), with the narrow no-break space that newer CLDR puts before "AM"
// written as a plain space, as .NET does.

const std::array<std::string, 7> EnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
// Sunday comes first, matching DateParts, where dayOfWeek 0 is Sunday.
const std::array<std::string, 7> EnglishShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// January is at index 0, so a month numbered from 1 is found at month - 1.
const std::array<std::string, 12> EnglishMonths = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// Fills in what differs between the cultures from the arguments and the rest with shared values.
// The decimal digit counts and the negative number pattern keep the defaults of the struct, so a
// culture that needs others must set them after this call.
NumberFormatInfo NumbersWith(std::string decimal, std::string group, std::string infinity, int percentPositive,
                             int percentNegative, std::string currency) {
  NumberFormatInfo n;
  n.decimalSeparator = std::move(decimal);
  n.groupSeparator = std::move(group);
  // A single size repeats for all higher groups, so 1234567 is split as 1, 234 and 567.
  n.groupSizes = {3};
  n.negativeSign = "-";
  n.positiveSign = "+";
  n.percentSymbol = "%";
  n.perMilleSymbol = "\xE2\x80\xB0";  // U+2030
  n.currencySymbol = std::move(currency);
  n.nanSymbol = "NaN";
  // Copied rather than moved, because the next line still reads infinity.
  n.positiveInfinitySymbol = infinity;
  n.negativeInfinitySymbol = "-" + infinity;
  n.percentPositivePattern = percentPositive;
  n.percentNegativePattern = percentNegative;
  return n;
}

const std::array<std::string, 12> EnglishShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The names and patterns of one culture; every culture here writes "/" between the parts of a date,
// ":" between those of a time, and its full pattern as the long date and the long time.
struct DateNames {
  // These are references, so the arrays must outlive the DateNames object. The temporaries passed
  // to Dates last for that call, which copies the names into its result.
  const std::array<std::string, 7>& days;
  const std::array<std::string, 7>& shortDays;
  const std::array<std::string, 12>& months;
  const std::array<std::string, 12>& shortMonths;
  const char* am;
  const char* pm;
  const char* era;
};

// The six patterns are all plain C strings, so the compiler does not notice two that change
// places; keep the order of the parameters at each call.
DateTimeFormatInfo Dates(const DateNames& names, const char* shortDate, const char* longDate, const char* shortTime,
                         const char* longTime, const char* monthDay, const char* yearMonth) {
  DateTimeFormatInfo d;
  d.dayNames = names.days;
  d.abbreviatedDayNames = names.shortDays;
  d.monthNames = names.months;
  d.abbreviatedMonthNames = names.shortMonths;
  d.amDesignator = names.am;
  d.pmDesignator = names.pm;
  d.eraName = names.era;
  d.dateSeparator = "/";
  d.timeSeparator = ":";
  d.shortDatePattern = shortDate;
  d.longDatePattern = longDate;
  d.shortTimePattern = shortTime;
  d.longTimePattern = longTime;
  // Joined from the fields set above, so it must come after both long patterns. The invariant
  // culture gets "dddd, dd MMMM yyyy HH:mm:ss".
  d.fullDateTimePattern = d.longDatePattern + " " + d.longTimePattern;
  d.monthDayPattern = monthDay;
  d.yearMonthPattern = yearMonth;
  return d;
}

// The static is built once, on the first call, even when several threads arrive together, and
// keeps its address until the program ends. The percent patterns 0 and 0 put a space before the
// symbol, "n %" and "-n %"; the regional cultures pass 1 and 1 for "n%" and "-n%".
const CultureInfo& MakeInvariant() {
  // The neutral currency sign U+00A4.
  static const CultureInfo culture(
      "", NumbersWith(".", ",", "Infinity", 0, 0, "\xC2\xA4"),
      Dates({EnglishDays, EnglishShortDays, EnglishMonths, EnglishShortMonths, "AM", "PM", "A.D."}, "MM/dd/yyyy",
            "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", "MMMM dd", "yyyy MMMM"));
  return culture;
}

// The hour pattern is "h" with "tt", so the AM and PM designators show up in its times, unlike in
// the "HH" patterns of the other cultures.
const CultureInfo& MakeEnglishUs() {
  static const CultureInfo culture(
      "en-US", NumbersWith(".", ",", "\xE2\x88\x9E", 1, 1, "$"),
      Dates({EnglishDays, EnglishShortDays, EnglishMonths, EnglishShortMonths, "AM", "PM", "AD"}, "M/d/yyyy",
            "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d", "MMMM yyyy"));
  return culture;
}

const CultureInfo& MakeEnglishGb() {
  // British English abbreviates September with four letters.
  static const std::array<std::string, 12> shortMonths = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
  // The local shortMonths is declared first because the constructor call copies from it; the other
  // names are the shared English ones.
  static const CultureInfo culture(
      "en-GB", NumbersWith(".", ",", "\xE2\x88\x9E", 1, 1, "\xC2\xA3"),
      Dates({EnglishDays, EnglishShortDays, EnglishMonths, shortMonths, "am", "pm", "AD"}, "dd/MM/yyyy",
            "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"));
  return culture;
}

// The separators trade places compared with the English cultures, so 1234.5 grouped by thousands
// reads 1.234,5.
const CultureInfo& MakeItalian() {
  // A hex escape swallows every hex digit after it, so letters that follow one would have to start
  // a new literal.
  static const std::array<std::string, 7> days = {
      "domenica", "luned\xC3\xAC", "marted\xC3\xAC", "mercoled\xC3\xAC", "gioved\xC3\xAC", "venerd\xC3\xAC", "sabato"};
  static const std::array<std::string, 7> shortDays = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
  static const std::array<std::string, 12> months = {"gennaio",   "febbraio", "marzo",    "aprile",
                                                     "maggio",    "giugno",   "luglio",   "agosto",
                                                     "settembre", "ottobre",  "novembre", "dicembre"};
  static const std::array<std::string, 12> shortMonths = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                          "lug", "ago", "set", "ott", "nov", "dic"};
  static const CultureInfo culture("it-IT", NumbersWith(",", ".", "\xE2\x88\x9E", 1, 1, "\xE2\x82\xAC"),
                                   Dates({days, shortDays, months, shortMonths, "AM", "PM", "d.C."}, "dd/MM/yyyy",
                                         "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"));
  return culture;
}

// Compares names with ASCII case folding, independent of the system locale. Only `a` has its "_"
// read as "-", so the requested name goes first and the culture's own name second: "EN_us" matches
// "en-US".
bool SameName(std::string_view a, std::string_view b) {
  // Folding never changes the length, so this early exit loses no match and also keeps b[i] in
  // range.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '_' ? '-' : a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The context slot that holds the current culture.
struct CurrentCultureSetting {
  // Not owned; null means that no culture was chosen in this context.
  const CultureInfo* culture = nullptr;
};

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo number, DateTimeFormatInfo dateTime)
    : name_(std::move(name)), number_(std::move(number)), dateTime_(std::move(dateTime)) {}

const CultureInfo& CultureInfo::Invariant() { return MakeInvariant(); }

const CultureInfo* CultureInfo::Find(std::string_view name) {
  // The list is filled before the loop starts, so the first lookup builds all four cultures. An
  // empty name matches just the invariant one, since the others differ in length. A new culture
  // has to be added here to be found.
  for (const CultureInfo* c : {&MakeInvariant(), &MakeEnglishUs(), &MakeEnglishGb(), &MakeItalian()})
    if (SameName(name, c->Name())) return c;
  return nullptr;
}

const CultureInfo& CultureInfo::Current() {
  RuntimeContext* context = RuntimeContext::TryCurrent();
  if (context == nullptr) return Invariant();
  const CurrentCultureSetting* setting = context->Store().Find<CurrentCultureSetting>();
  // Two cases lead to the fallback: no setting in the store, or a setting whose pointer is still
  // null.
  return setting && setting->culture ? *setting->culture : Invariant();
}

// Keeps the address, not a copy, so a culture made outside this file must outlive its use by the
// context. Those returned by Find and Invariant do.
void CultureInfo::SetCurrent(const CultureInfo& culture) {
  if (RuntimeContext* context = RuntimeContext::TryCurrent())
    context->Store().Get<CurrentCultureSetting>().culture = &culture;
}

}  // namespace engine
