#include "engine/text/CultureInfo.h"

#include "engine/core/RuntimeContext.h"

namespace engine {

namespace {

// The data below is what .NET reports for these cultures on its ICU-based globalization (the default
// on every platform since .NET 5), with the narrow no-break space that newer CLDR puts before "AM"
// written as a plain space, as .NET does.

const std::array<std::string, 7> EnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> EnglishShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<std::string, 12> EnglishMonths = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

NumberFormatInfo NumbersWith(std::string decimal, std::string group, std::string infinity, int percentPositive,
                             int percentNegative, std::string currency) {
  NumberFormatInfo n;
  n.decimalSeparator = std::move(decimal);
  n.groupSeparator = std::move(group);
  n.groupSizes = {3};
  n.negativeSign = "-";
  n.positiveSign = "+";
  n.percentSymbol = "%";
  n.perMilleSymbol = "\xE2\x80\xB0";  // U+2030
  n.currencySymbol = std::move(currency);
  n.nanSymbol = "NaN";
  n.positiveInfinitySymbol = infinity;
  n.negativeInfinitySymbol = "-" + infinity;
  n.percentPositivePattern = percentPositive;
  n.percentNegativePattern = percentNegative;
  return n;
}

const CultureInfo& MakeInvariant() {
  DateTimeFormatInfo d;
  d.dayNames = EnglishDays;
  d.abbreviatedDayNames = EnglishShortDays;
  d.monthNames = EnglishMonths;
  d.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  d.amDesignator = "AM";
  d.pmDesignator = "PM";
  d.eraName = "A.D.";
  d.dateSeparator = "/";
  d.timeSeparator = ":";
  d.shortDatePattern = "MM/dd/yyyy";
  d.longDatePattern = "dddd, dd MMMM yyyy";
  d.shortTimePattern = "HH:mm";
  d.longTimePattern = "HH:mm:ss";
  d.fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
  d.monthDayPattern = "MMMM dd";
  d.yearMonthPattern = "yyyy MMMM";
  // The neutral currency sign U+00A4.
  static const CultureInfo culture("", NumbersWith(".", ",", "Infinity", 0, 0, "\xC2\xA4"), std::move(d));
  return culture;
}

const CultureInfo& MakeEnglishUs() {
  DateTimeFormatInfo d;
  d.dayNames = EnglishDays;
  d.abbreviatedDayNames = EnglishShortDays;
  d.monthNames = EnglishMonths;
  d.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  d.amDesignator = "AM";
  d.pmDesignator = "PM";
  d.eraName = "AD";
  d.dateSeparator = "/";
  d.timeSeparator = ":";
  d.shortDatePattern = "M/d/yyyy";
  d.longDatePattern = "dddd, MMMM d, yyyy";
  d.shortTimePattern = "h:mm tt";
  d.longTimePattern = "h:mm:ss tt";
  d.fullDateTimePattern = "dddd, MMMM d, yyyy h:mm:ss tt";
  d.monthDayPattern = "MMMM d";
  d.yearMonthPattern = "MMMM yyyy";
  static const CultureInfo culture("en-US", NumbersWith(".", ",", "\xE2\x88\x9E", 1, 1, "$"), std::move(d));
  return culture;
}

const CultureInfo& MakeEnglishGb() {
  DateTimeFormatInfo d;
  d.dayNames = EnglishDays;
  d.abbreviatedDayNames = EnglishShortDays;
  d.monthNames = EnglishMonths;
  // British English abbreviates September with four letters.
  d.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
  d.amDesignator = "am";
  d.pmDesignator = "pm";
  d.eraName = "AD";
  d.dateSeparator = "/";
  d.timeSeparator = ":";
  d.shortDatePattern = "dd/MM/yyyy";
  d.longDatePattern = "dddd, d MMMM yyyy";
  d.shortTimePattern = "HH:mm";
  d.longTimePattern = "HH:mm:ss";
  d.fullDateTimePattern = "dddd, d MMMM yyyy HH:mm:ss";
  d.monthDayPattern = "d MMMM";
  d.yearMonthPattern = "MMMM yyyy";
  static const CultureInfo culture("en-GB", NumbersWith(".", ",", "\xE2\x88\x9E", 1, 1, "\xC2\xA3"), std::move(d));
  return culture;
}

const CultureInfo& MakeItalian() {
  DateTimeFormatInfo d;
  d.dayNames = {"domenica",       "luned\xC3\xAC",  "marted\xC3\xAC", "mercoled\xC3\xAC",
                "gioved\xC3\xAC", "venerd\xC3\xAC", "sabato"};
  d.abbreviatedDayNames = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
  d.monthNames = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                  "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
  d.abbreviatedMonthNames = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
  d.amDesignator = "AM";
  d.pmDesignator = "PM";
  d.eraName = "d.C.";
  d.dateSeparator = "/";
  d.timeSeparator = ":";
  d.shortDatePattern = "dd/MM/yyyy";
  d.longDatePattern = "dddd d MMMM yyyy";
  d.shortTimePattern = "HH:mm";
  d.longTimePattern = "HH:mm:ss";
  d.fullDateTimePattern = "dddd d MMMM yyyy HH:mm:ss";
  d.monthDayPattern = "d MMMM";
  d.yearMonthPattern = "MMMM yyyy";
  static const CultureInfo culture("it-IT", NumbersWith(",", ".", "\xE2\x88\x9E", 1, 1, "\xE2\x82\xAC"), std::move(d));
  return culture;
}

bool SameName(std::string_view a, std::string_view b) {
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
  const CultureInfo* culture = nullptr;
};

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo number, DateTimeFormatInfo dateTime)
    : name_(std::move(name)), number_(std::move(number)), dateTime_(std::move(dateTime)) {}

const CultureInfo& CultureInfo::Invariant() { return MakeInvariant(); }

const CultureInfo* CultureInfo::Find(std::string_view name) {
  for (const CultureInfo* c : {&MakeInvariant(), &MakeEnglishUs(), &MakeEnglishGb(), &MakeItalian()})
    if (SameName(name, c->Name())) return c;
  return nullptr;
}

const CultureInfo& CultureInfo::Current() {
  RuntimeContext* context = RuntimeContext::TryCurrent();
  if (context == nullptr) return Invariant();
  const CurrentCultureSetting* setting = context->Store().Find<CurrentCultureSetting>();
  return setting && setting->culture ? *setting->culture : Invariant();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
  if (RuntimeContext* context = RuntimeContext::TryCurrent())
    context->Store().Get<CurrentCultureSetting>().culture = &culture;
}

}  // namespace engine
