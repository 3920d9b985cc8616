/*
 * Turns unlock records into JSON text and back. Writing gives each date the offset of local time,
 * and reading goes through UTC to the local time of the reading machine, so a date keeps its
 * instant when the time zone differs. Reading is all or nothing: the first fault throws, and no
 * partial list is returned.
 */
#include "app/foundation/achievements/UnlockedAchievementsFile.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/text/Calendar.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/DateTimeFormatter.h"
#include "engine/text/DateTimeParser.h"

namespace quor {

namespace {

// The JSON writer's standard date form: the fraction without trailing zeros (and without its point
// when it is zero), then the offset of a local time.
constexpr std::string_view DateFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK";

std::string FormatDate(engine::DateTime date) {
  // Stored dates are local; one of another kind is taken as local, so that it gets an offset.
  const engine::DateTime local(date.Ticks(), engine::DateTimeKind::Local);
  return *engine::DateTimeFormatter::Format(local, DateFormat, engine::CultureInfo::Invariant());
}

std::optional<engine::DateTime> ParseDate(std::string_view text) {
  auto utc = engine::DateTimeParser::ParseIso8601(text, true);
  if (!utc) return std::nullopt;
  // The offset in the text need not be the local one: 14:07+01:00 is 13:07 UTC, which becomes
  // 15:07 where local time is two hours ahead.
  return engine::DateTime(utc->Ticks() + engine::Calendar::LocalOffsetTicks(*utc), engine::DateTimeKind::Local);
}

}  // namespace

std::string UnlockedAchievementsFile::Write(const std::vector<UnlockedAchievement>& unlocks) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& u : unlocks) {
    nlohmann::ordered_json entry;
    entry["Id"] = u.Id;
    entry["UnlockDate"] = FormatDate(u.UnlockDate);
    array.push_back(std::move(entry));
  }
  return array.dump(2);
}

std::vector<UnlockedAchievement> UnlockedAchievementsFile::Read(std::string_view json) {
  // The length is checked before parsing, so an overlong text costs no parse.
  if (json.size() > MaxBytes)
    throw engine::FormatException(fmt::format("Invalid achievements file: it is longer than {} bytes.", MaxBytes));
  // With exceptions turned off the parser returns a discarded value on bad syntax, so callers see
  // the same FormatException as for the other faults.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) throw engine::FormatException("Invalid achievements file: the text is not JSON.");
  if (!doc.is_array()) throw engine::FormatException("Invalid achievements file: the text is not a JSON array.");
  if (doc.size() > MaxEntries)
    throw engine::FormatException(fmt::format("Invalid achievements file: it holds more than {} unlocks.", MaxEntries));
  std::vector<UnlockedAchievement> out;
  out.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const auto& item = doc[i];
    auto bad = [i](std::string_view what) {
      return engine::FormatException(fmt::format("Invalid achievements file: entry {} {}.", i, what));
    };
    // The size test refuses extra members; the two lookups below then refuse wrong names.
    if (!item.is_object() || item.size() != 2) throw bad("is not an object with \"Id\" and \"UnlockDate\"");
    auto id = item.find("Id");
    // The id is read as 64 bits before it is narrowed, so 4294967296 is refused instead of
    // becoming 0. Negative numbers and fractions are not unsigned integers and fail too.
    if (id == item.end() || !id->is_number_unsigned() ||
        id->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
      throw bad("has no \"Id\" that is an unsigned 32-bit integer");
    auto date = item.find("UnlockDate");
    std::optional<engine::DateTime> when;
    if (date != item.end() && date->is_string()) when = ParseDate(date->get_ref<const std::string&>());
    if (!when) throw bad("has no \"UnlockDate\" that is a date and time with its offset");
    // Entries keep the order of the file, and repeated ids are not merged.
    out.push_back({static_cast<std::uint32_t>(id->get<std::uint64_t>()), *when});
  }
  return out;
}

}  // namespace quor
