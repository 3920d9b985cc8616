#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How numbers are written in one culture: separators, signs, symbols and the patterns of the
// standard formats. The pattern numbers follow the .NET NumberFormatInfo tables.
struct NumberFormatInfo {
  std::string decimalSeparator;
  std::string groupSeparator;
  std::vector<int> groupSizes;
  std::string negativeSign;
  std::string positiveSign;
  std::string percentSymbol;
  std::string perMilleSymbol;
  std::string currencySymbol;
  std::string nanSymbol;
  std::string positiveInfinitySymbol;
  std::string negativeInfinitySymbol;
  int numberDecimalDigits = 2;
  int percentDecimalDigits = 2;
  // 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -".
  int numberNegativePattern = 1;
  // 0 "n %", 1 "n%", 2 "%n", 3 "% n".
  int percentPositivePattern = 0;
  // 0 "-n %", 1 "-n%", 2 "-%n", 3 "%-n", 4 "%n-", 5 "n-%", 6 "n%-", 7 "-% n", 8 "n %-", 9 "% n-", 10 "% -n",
  // 11 "n- %".
  int percentNegativePattern = 0;
};

// How dates and times are written in one culture: names, designators, separators and the
// patterns that the one-letter standard formats stand for.
struct DateTimeFormatInfo {
  std::array<std::string, 7> dayNames;  // Sunday first
  std::array<std::string, 7> abbreviatedDayNames;
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> abbreviatedMonthNames;
  std::string amDesignator;
  std::string pmDesignator;
  std::string eraName;
  std::string dateSeparator;
  std::string timeSeparator;
  std::string shortDatePattern;
  std::string longDatePattern;
  std::string shortTimePattern;
  std::string longTimePattern;
  std::string fullDateTimePattern;
  std::string monthDayPattern;
  std::string yearMonthPattern;
};

// One culture of the text module: the invariant culture and the regional ones the app offers
// (English of the United States and of Great Britain, Italian). Cultures are immutable and live for
// the whole program, so a reference to one may be kept and used from any thread.
class CultureInfo {
 public:
  CultureInfo(std::string name, NumberFormatInfo number, DateTimeFormatInfo dateTime);
  CultureInfo(const CultureInfo&) = delete;
  CultureInfo& operator=(const CultureInfo&) = delete;

  // The culture-independent culture: English names, "." and ",", month-first dates.
  static const CultureInfo& Invariant();

  // The culture of this name ("" for the invariant one, "en-US", "en-GB", "it-IT"; letters in
  // either case, "_" for "-"), or null for a culture the app does not have.
  static const CultureInfo* Find(std::string_view name);

  // The culture that formatting uses when none is passed: a setting of the current runtime context,
  // the invariant culture when it was never set or there is no context. Main thread only; work on
  // other threads passes its culture explicitly.
  static const CultureInfo& Current();

  // Makes `culture` the current culture of the current runtime context; it lasts until that
  // context ends. Does nothing when there is no context.
  static void SetCurrent(const CultureInfo& culture);

  // The culture's name, "" for the invariant culture.
  const std::string& Name() const { return name_; }
  const NumberFormatInfo& NumberFormat() const { return number_; }
  const DateTimeFormatInfo& DateTimeFormat() const { return dateTime_; }

 private:
  std::string name_;
  NumberFormatInfo number_;
  DateTimeFormatInfo dateTime_;
};

}  // namespace engine
