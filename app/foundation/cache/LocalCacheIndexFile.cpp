#include "app/foundation/cache/LocalCacheIndexFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/foundation/cache/IsoDateTimeText.h"
#include "engine/core/Exceptions.h"
#include "engine/serialization/Utf8.h"

namespace Lumard::Cache::Data {

namespace {

constexpr std::string_view UrlKey = "originalUrl";
constexpr std::string_view PathKey = "cachePath";
constexpr std::string_view TimeKey = "lastAccessTime";
constexpr std::string_view PermanentKey = "permanent";

// Walks the index as a stream of JSON events and accepts only its one shape: an array of flat objects
// with the four members. Nothing nested deeper is ever built, so depth and size stay bounded by the
// shape itself; the first fault stops the parse with its description.
class IndexReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<LocalCacheEntry> entries;
  std::string fault;

  bool null() override { return Value("null"); }
  bool boolean(bool value) override {
    if (!InMember(PermanentKey)) return Value("true or false");
    current_.permanent = value;
    return Took();
  }
  bool number_integer(number_integer_t) override { return Value("a number"); }
  bool number_unsigned(number_unsigned_t) override { return Value("a number"); }
  bool number_float(number_float_t, const string_t&) override { return Value("a number"); }
  bool binary(binary_t&) override { return Value("binary data"); }
  bool string(string_t& value) override {
    if (InMember(UrlKey)) {
      current_.originalUrl = std::move(value);
    } else if (InMember(PathKey)) {
      current_.cachePath = std::move(value);
    } else if (InMember(TimeKey)) {
      auto time = IsoDateTimeText::Parse(value);
      if (!time)
        return Fail(
            fmt::format("entry {} has a \"lastAccessTime\" that is not a date-time with offset", entries.size()));
      current_.lastAccessTime = *time;
    } else {
      return Value("text");
    }
    return Took();
  }
  bool start_object(std::size_t) override {
    if (depth_ != 1) return Value("an object");
    if (entries.size() >= LocalCacheIndexFile::MaxEntries) {
      return Fail(fmt::format("it has more than {} entries", LocalCacheIndexFile::MaxEntries));
    }
    depth_ = 2;
    current_ = LocalCacheEntry{};
    seen_ = 0;
    return true;
  }
  bool key(string_t& name) override {
    const int bit = name == UrlKey ? 1 : name == PathKey ? 2 : name == TimeKey ? 4 : name == PermanentKey ? 8 : 0;
    if (bit == 0) return Fail(fmt::format("entry {} has an unknown member", entries.size()));
    if (seen_ & bit) return Fail(fmt::format("entry {} has the member \"{}\" twice", entries.size(), name));
    seen_ |= bit;
    member_ = name;
    return true;
  }
  bool end_object() override {
    if (seen_ != 15) return Fail(fmt::format("entry {} lacks one of its four members", entries.size()));
    entries.push_back(std::move(current_));
    depth_ = 1;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ != 0) return Value("an array");
    depth_ = 1;
    return true;
  }
  bool end_array() override {
    depth_ = 0;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    if (fault.empty()) fault = fmt::format("the text is not JSON (at byte {})", position);
    return false;
  }

 private:
  bool InMember(std::string_view name) const { return depth_ == 2 && !member_.empty() && member_ == name; }
  bool Took() {
    member_.clear();
    return true;
  }
  // A value where the shape has none of its kind.
  bool Value(std::string_view what) {
    if (depth_ == 0) return Fail("it is not a JSON array");
    if (depth_ == 1) return Fail(fmt::format("entry {} is not an object", entries.size()));
    if (member_.empty()) return Fail(fmt::format("entry {} is malformed", entries.size()));
    return Fail(fmt::format("entry {} has {} as \"{}\"", entries.size(), what, member_));
  }
  bool Fail(std::string what) {
    if (fault.empty()) fault = std::move(what);
    return false;
  }

  int depth_ = 0;  // 0 outside the array, 1 in it, 2 in an entry
  int seen_ = 0;   // the members of the current entry met so far, one bit each
  std::string member_;
  LocalCacheEntry current_;
};

}  // namespace

std::string LocalCacheIndexFile::Write(const std::vector<LocalCacheEntry>& entries) {
  // Checked up front: the JSON writer would throw halfway on bad bytes.
  for (const auto& e : entries) {
    if (!engine::IsValidUtf8(e.originalUrl)) throw engine::ArgumentException("A cached URL is not valid UTF-8.");
    if (!engine::IsValidUtf8(e.cachePath)) throw engine::ArgumentException("A cached file's path is not valid UTF-8.");
  }
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& e : entries) {
    nlohmann::ordered_json entry;
    entry[UrlKey] = e.originalUrl;
    entry[PathKey] = e.cachePath;
    entry[TimeKey] = IsoDateTimeText::Format(e.lastAccessTime);
    entry[PermanentKey] = e.permanent;
    array.push_back(std::move(entry));
  }
  return array.dump();
}

std::vector<LocalCacheEntry> LocalCacheIndexFile::Read(std::string_view text) {
  if (text.size() > MaxBytes) {
    throw engine::FormatException(fmt::format("Invalid cache index: it is longer than {} bytes.", MaxBytes));
  }
  IndexReader reader;
  const bool ok = nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true);
  if (!ok) {
    throw engine::FormatException(
        fmt::format("Invalid cache index: {}.", reader.fault.empty() ? "it is malformed" : reader.fault));
  }
  return std::move(reader.entries);
}

}  // namespace Lumard::Cache::Data
