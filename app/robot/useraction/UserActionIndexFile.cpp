/*
 * Turns the list of stored user action entries into JSON index text and back. Write checks every
 * string before it builds anything, while Read accepts other layouts and key orders but refuses a
 * wrong type with the position of the bad entry. Neither touches the disk or keeps state between
 * calls.
 */
#include "app/robot/useraction/UserActionIndexFile.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/serialization/Utf8.h"

namespace quor {

std::string UserActionIndexFile::Write(const std::vector<UserActionStripped>& entries) {
  // Checked up front: the JSON writer would throw halfway on bad bytes, and nothing half-built may
  // reach the disk.
  for (const auto& e : entries) {
    if (!engine::IsValidUtf8(e.Id()))
      throw engine::ArgumentException("A user action id in the index is not valid UTF-8.");
    if (auto name = e.Name(); name && !engine::IsValidUtf8(*name)) {
      throw engine::ArgumentException("A user action name in the index is not valid UTF-8.");
    }
  }
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  // The ordered JSON type keeps keys as inserted; the plain one would sort them to Id, Index,
  // Name.
  for (const auto& e : entries) {
    nlohmann::ordered_json entry;
    entry["Id"] = e.Id();
    if (auto name = e.Name()) {
      entry["Name"] = *name;
    } else {
      entry["Name"] = nullptr;
    }
    entry["Index"] = e.Index();
    array.push_back(std::move(entry));
  }
  return array.dump(2);
}

std::vector<UserActionStripped> UserActionIndexFile::Read(std::string_view json) {
  // With exceptions off, a syntax error comes back as a discarded value, which becomes the
  // FormatException callers catch.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) throw engine::FormatException("Invalid user action index: the text is not JSON.");
  if (!doc.is_array()) throw engine::FormatException("Invalid user action index: the text is not a JSON array.");

  std::vector<UserActionStripped> entries;
  entries.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const auto& item = doc[i];
    // Positions count from 0, so the second entry is reported as entry 1.
    auto bad = [i](std::string_view what) {
      return engine::FormatException(fmt::format("Invalid user action index: entry {} {}.", i, what));
    };
    if (!item.is_object()) throw bad("is not an object");
    UserActionStripped entry;

    // Only the type is checked: empty, non-numeric or repeated ids pass through to the caller.
    auto id = item.find("Id");
    if (id == item.end() || !id->is_string()) throw bad("has no text \"Id\"");
    entry.Id(id->get<std::string>());

    if (auto name = item.find("Name"); name != item.end() && !name->is_null()) {
      if (!name->is_string()) throw bad("has a \"Name\" that is not text");
      entry.Name(name->get<std::string>());
    }

    if (auto index = item.find("Index"); index != item.end()) {
      constexpr auto lo = std::numeric_limits<std::int32_t>::min();
      constexpr auto hi = std::numeric_limits<std::int32_t>::max();
      bool ok = false;
      // Unsigned is tested first because is_number_integer also holds for unsigned values:
      // 18446744073709551615 read as int64 would become -1 and pass. So 2147483647 is accepted,
      // 2147483648 is refused, and 3.0 is refused as a float. A missing Index stays 0.
      if (index->is_number_unsigned()) {
        ok = index->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
      } else if (index->is_number_integer()) {
        const auto v = index->get<std::int64_t>();
        ok = v >= lo && v <= hi;
      }
      if (!ok) throw bad("has an \"Index\" that is not a 32-bit integer");
      entry.Index(static_cast<std::int32_t>(index->get<std::int64_t>()));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace quor
