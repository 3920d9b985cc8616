#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor {

// The progress counters of one profile: counter keys with unsigned counts, in insertion order.
class AchievementStringsTable {
 public:
  using Entry = std::pair<std::string, std::uint32_t>;

  // The longest progress file and the most counters a reader accepts.
  static constexpr std::size_t MaxBytes = std::size_t{4} * 1024 * 1024;
  static constexpr std::size_t MaxEntries = 100'000;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // The count of a key, or nothing when it is not stored.
  std::optional<std::uint32_t> Find(std::string_view key) const;
  // Stores the count: replaces the value of a stored key in place, appends a new key.
  void Set(std::string_view key, std::uint32_t value);

  // Appends a key that is not stored yet, without looking for it.
  void Append(std::string key, std::uint32_t value);

  // The file text: one object of key to count in table order, indented by two spaces; "{}" when
  // empty. Throws engine::ArgumentException, before producing any text, for a key that is not UTF-8.
  std::string Write() const;
  // The table of a file text. Throws engine::FormatException naming the fault when the text is
  // longer than MaxBytes, is not JSON, is not one object of at most MaxEntries members, or a value
  // is not an integer from 0 to 4294967295.
  static AchievementStringsTable Read(std::string_view json);

 private:
  std::vector<Entry> entries_;
};

}  // namespace quor
