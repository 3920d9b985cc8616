#include "app/foundation/localization/RegionalFormats.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/CultureInfo.h"
#include "platform/Services.h"
#include "platform/locale/IDeviceLocale.h"

namespace quor {

namespace {

const engine::CultureInfo& OrInvariant(const std::string& tag) {
  if (tag.empty()) return engine::CultureInfo::Invariant();
  if (const engine::CultureInfo* culture = RegionalFormats::CultureFor(tag)) return *culture;
  engine::Log::Info("The text module has no culture for {}; numbers and dates use the invariant culture.", tag);
  return engine::CultureInfo::Invariant();
}

// Blends of two cultures, made once per pair and kept for the whole program: other threads may hold
// a culture they were handed, so none may ever go away. There are at most as many as pairs of the
// module's cultures.
const engine::CultureInfo& Blend(const engine::CultureInfo& numbers, const engine::CultureInfo& dates) {
  static std::mutex guard;
  static std::map<std::pair<const engine::CultureInfo*, const engine::CultureInfo*>,
                  std::unique_ptr<engine::CultureInfo>>
      blends;
  std::lock_guard lock(guard);
  auto& slot = blends[{&numbers, &dates}];
  if (!slot)
    slot = std::make_unique<engine::CultureInfo>(numbers.Name(), numbers.NumberFormat(), dates.DateTimeFormat());
  return *slot;
}

}  // namespace

const engine::CultureInfo* RegionalFormats::CultureFor(std::string_view tag) {
  if (const engine::CultureInfo* exact = engine::CultureInfo::Find(tag)) return exact;
  if (tag.find('-') != std::string_view::npos) return nullptr;
  // A bare language: the region most of its speakers write in, which is the language's own code for
  // most languages the module could hold and the United States for English.
  std::string language(tag);
  std::string region = language == "en" ? "US" : language;
  for (char& c : region) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return engine::CultureInfo::Find(language + "-" + region);
}

const engine::CultureInfo& RegionalFormats::FromDevice(const platform::IDeviceLocale& locale) {
  const engine::CultureInfo& numbers = OrInvariant(locale.NumberFormatLocale());
  const engine::CultureInfo& dates = OrInvariant(locale.DateFormatLocale());
  return &numbers == &dates ? numbers : Blend(numbers, dates);
}

void RegionalFormats::ApplyDeviceFormats() {
  if (auto* locale = platform::Services::Find<platform::IDeviceLocale>())
    engine::CultureInfo::SetCurrent(FromDevice(*locale));
}

}  // namespace quor
