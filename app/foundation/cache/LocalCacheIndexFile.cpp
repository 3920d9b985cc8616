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
// with the four members. Nothing nested is ever built: a value of the wrong shape inside the array is
// skipped event by event to its end, so depth and size stay bounded by the text itself. A fault in one
// element drops that element alone (its description goes to `dropped`); a text that is not JSON, not
// an array, or holds too many elements stops the parse with its description in `fault`.
class IndexReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<LocalCacheEntry> entries;
  std::vector<std::string> dropped;
  std::string fault;

  bool null() override { return Scalar("null"); }
  bool boolean(bool value) override {
    if (!InMember(PermanentKey)) return Scalar("true or false");
    current_.permanent = value;
    return Took();
  }
  bool number_integer(number_integer_t) override { return Scalar("a number"); }
  bool number_unsigned(number_unsigned_t) override { return Scalar("a number"); }
  bool number_float(number_float_t, const string_t&) override { return Scalar("a number"); }
  bool binary(binary_t&) override { return Scalar("binary data"); }
  bool string(string_t& value) override {
    if (InMember(UrlKey)) {
      current_.originalUrl = std::move(value);
    } else if (InMember(PathKey)) {
      current_.cachePath = std::move(value);
    } else if (InMember(TimeKey)) {
      auto time = IsoDateTimeText::Parse(value);
      if (!time) {
        Drop("has a \"lastAccessTime\" that is not a date-time with offset");
      } else {
        current_.lastAccessTime = *time;
      }
    } else {
      return Scalar("text");
    }
    return Took();
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool key(string_t& name) override {
    if (skipDepth_ > 0 || bad_) return true;
    const int bit = name == UrlKey ? 1 : name == PathKey ? 2 : name == TimeKey ? 4 : name == PermanentKey ? 8 : 0;
    if (bit == 0) {
      Drop("has an unknown member");
    } else if (seen_ & bit) {
      Drop(fmt::format("has the member \"{}\" twice", name));
    } else {
      seen_ |= bit;
      member_ = name;
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    if (fault.empty()) fault = fmt::format("the text is not JSON (at byte {})", position);
    return false;
  }

 private:
  bool InMember(std::string_view name) const {
    return depth_ == 2 && skipDepth_ == 0 && !bad_ && !member_.empty() && member_ == name;
  }
  bool Took() {
    member_.clear();
    return true;
  }
  bool Fail(std::string what) {
    if (fault.empty()) fault = std::move(what);
    return false;
  }
  // Marks the current element as dropped for this reason (the first one counts); it is read on to
  // its end and then left out.
  void Drop(std::string why) {
    if (!bad_) dropped.push_back(fmt::format("entry {} {}", element_, why));
    bad_ = true;
  }
  // Starts an element of the array: only one element more than the limit is refused as a whole.
  bool StartElement() {
    if (elements_ >= LocalCacheIndexFile::MaxEntries)
      return Fail(fmt::format("it has more than {} entries", LocalCacheIndexFile::MaxEntries));
    element_ = elements_++;
    bad_ = false;
    return true;
  }
  // A value that is not an object or array, wherever it stands.
  bool Scalar(std::string_view what) {
    if (depth_ == 0) return Fail("it is not a JSON array");
    if (skipDepth_ > 0) return true;  // inside a value that is being skipped
    if (depth_ == 1) {
      if (!StartElement()) return false;
      Drop("is not an object");
      return true;
    }
    if (!bad_) {
      if (member_.empty()) {
        Drop("is malformed");
      } else {
        Drop(fmt::format("has {} as \"{}\"", what, member_));
      }
    }
    return Took();
  }
  bool Open(bool isObject) {
    if (skipDepth_ > 0) {
      ++skipDepth_;
      return true;
    }
    if (depth_ == 0) {
      if (isObject) return Fail("it is not a JSON array");
      depth_ = 1;
      return true;
    }
    if (depth_ == 1) {
      if (!StartElement()) return false;
      if (!isObject) {
        Drop("is not an object");
        skipDepth_ = 1;
        return true;
      }
      depth_ = 2;
      current_ = LocalCacheEntry{};
      seen_ = 0;
      member_.clear();
      return true;
    }
    // A nested value inside an entry: the entry is dropped and the value skipped to its end.
    if (!bad_) Drop(fmt::format("has {} as \"{}\"", isObject ? "an object" : "an array", member_));
    member_.clear();
    skipDepth_ = 1;
    return true;
  }
  bool Close() {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return true;
    }
    if (depth_ == 2) {
      if (!bad_ && seen_ != 15) Drop("lacks one of its four members");
      if (!bad_) entries.push_back(std::move(current_));
      depth_ = 1;
      return true;
    }
    depth_ = 0;
    return true;
  }

  int depth_ = 0;              // 0 outside the array, 1 in it, 2 in an entry
  std::size_t skipDepth_ = 0;  // how deep the reader is inside a value it skips; 0 when it skips none
  bool bad_ = false;           // the current element is dropped
  std::size_t elements_ = 0;
  std::size_t element_ = 0;  // the position of the current element in the array
  int seen_ = 0;             // the members of the current entry met so far, one bit each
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

std::vector<LocalCacheEntry> LocalCacheIndexFile::Read(std::string_view text, std::vector<std::string>* dropped) {
  if (text.size() > MaxBytes) {
    throw engine::FormatException(fmt::format("Invalid cache index: it is longer than {} bytes.", MaxBytes));
  }
  IndexReader reader;
  const bool ok = nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true);
  if (!ok) {
    throw engine::FormatException(
        fmt::format("Invalid cache index: {}.", reader.fault.empty() ? "it is malformed" : reader.fault));
  }
  if (dropped) *dropped = std::move(reader.dropped);
  return std::move(reader.entries);
}

}  // namespace Lumard::Cache::Data
