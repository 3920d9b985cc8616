#include "app/foundation/achievements/AchievementStringsTable.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Exceptions.h"
#include "engine/serialization/Utf8.h"

namespace quor {

namespace {

// Reads the one shape of a progress file as a stream of JSON events: an object whose members are
// counts. Nothing nested is built, and the reader stops at the first fault, so a damaged or hostile
// file costs no more than its length.
class CounterReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  AchievementStringsTable table;
  std::string fault;

  bool null() override { return Fail(ValueFault()); }
  bool boolean(bool) override { return Fail(ValueFault()); }
  bool number_integer(number_integer_t) override { return Fail(ValueFault()); }
  bool number_unsigned(number_unsigned_t value) override {
    if (!key_ || value > std::numeric_limits<std::uint32_t>::max()) return Fail(ValueFault());
    table.Append(std::move(*key_), static_cast<std::uint32_t>(value));
    key_.reset();
    return true;
  }
  bool number_float(number_float_t, const string_t&) override { return Fail(ValueFault()); }
  bool string(string_t&) override { return Fail(ValueFault()); }
  bool binary(binary_t&) override { return Fail(ValueFault()); }
  bool start_object(std::size_t) override {
    if (inObject_ || done_) return Fail(ValueFault());
    inObject_ = true;
    return true;
  }
  bool key(string_t& name) override {
    if (table.Entries().size() >= AchievementStringsTable::MaxEntries)
      return Fail(fmt::format("it holds more than {} counters", AchievementStringsTable::MaxEntries));
    if (!seen_.insert(name).second) return Fail(fmt::format("the counter \"{}\" is there twice", name));
    key_ = std::move(name);
    return true;
  }
  bool end_object() override {
    inObject_ = false;
    done_ = true;
    return true;
  }
  bool start_array(std::size_t) override { return Fail(ValueFault()); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    if (fault.empty()) fault = fmt::format("the text is not JSON (at byte {})", position);
    return false;
  }

 private:
  // What is wrong with a value met where it is: outside the object, the text is not one.
  std::string ValueFault() const {
    if (!inObject_) return "the text is not a JSON object";
    return fmt::format("the counter \"{}\" is not a whole number from 0 to 4294967295", key_.value_or(""));
  }
  bool Fail(std::string what) {
    if (fault.empty()) fault = std::move(what);
    return false;
  }

  bool inObject_ = false;
  bool done_ = false;
  std::optional<std::string> key_;
  std::unordered_set<std::string> seen_;
};

}  // namespace

std::optional<std::uint32_t> AchievementStringsTable::Find(std::string_view key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return v;
  return std::nullopt;
}

void AchievementStringsTable::Append(std::string key, std::uint32_t value) {
  entries_.emplace_back(std::move(key), value);
}

void AchievementStringsTable::Set(std::string_view key, std::uint32_t value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  entries_.emplace_back(std::string(key), value);
}

std::string AchievementStringsTable::Write() const {
  for (const auto& [k, v] : entries_)
    if (!engine::IsValidUtf8(k))
      throw engine::ArgumentException("A progress counter key is not valid UTF-8; nothing is written.");
  if (entries_.empty()) return "{}";
  // Written member by member: the JSON library's ordered object looks each key up as it inserts it,
  // which makes a table of a thousand counters cost a million comparisons on every count.
  std::string out = "{";
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    out += nlohmann::json(entries_[i].first).dump();
    out += ": ";
    out += std::to_string(entries_[i].second);
  }
  out += "\n}";
  return out;
}

AchievementStringsTable AchievementStringsTable::Read(std::string_view json) {
  if (json.size() > MaxBytes)
    throw engine::FormatException(fmt::format("Invalid progress file: it is longer than {} bytes.", MaxBytes));
  CounterReader reader;
  nlohmann::json::sax_parse(json, &reader);
  if (!reader.fault.empty()) throw engine::FormatException("Invalid progress file: " + reader.fault + ".");
  return std::move(reader.table);
}

}  // namespace quor
