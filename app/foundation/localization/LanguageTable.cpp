/*
 * Parse gives a TableBuilder to the SAX parser of nlohmann::json, which calls it for each piece of
 * the text as it is read. A callback that returns false stops the parse and leaves its reason in
 * error_, which Parse throws as a FormatException. Read only puts a size-limited file read in
 * front of this.
 */
#include "app/foundation/localization/LanguageTable.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/io/BoundedFile.h"

namespace quor {

namespace {

// Builds the table while the parser reads, stopping at the first thing a table may not hold.
class TableBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TableBuilder(LanguageStrings& table) : table_(table) {}

  const std::string& Error() const { return error_; }

  bool null() override { return NotText("null"); }
  bool boolean(bool) override { return NotText("a boolean"); }
  bool number_integer(number_integer_t) override { return NotText("a number"); }
  bool number_unsigned(number_unsigned_t) override { return NotText("a number"); }
  bool number_float(number_float_t, const string_t&) override { return NotText("a number"); }
  bool binary(binary_t&) override { return NotText("binary data"); }
  bool string(string_t& value) override {
    // depth_ is 0 until the top object opens, so a file holding just "hello" ends here rather than
    // as an entry with an empty key.
    if (depth_ == 0) return Fail("the table is a text, not an object");
    // key() has just set key_ and refused duplicates, so this emplace finds no earlier entry.
    table_.emplace(std::move(key_), std::move(value));
    return true;
  }
  bool start_object(std::size_t) override {
    // In {"a":{"b":"c"}} the outer brace sets depth_ to 1, and the inner one is refused with "a"
    // named as the key.
    if (depth_ > 0) return NotText("an object");
    depth_ = 1;
    return true;
  }
  bool key(string_t& value) override {
    // In {"a":"1","a":"2"} the first pair is already stored when the second "a" arrives, so the
    // parse stops before its value is read.
    if (table_.count(value) != 0) return Fail(fmt::format("the key \"{}\" appears twice", value));
    key_ = std::move(value);
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return NotText("a list"); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    return Fail(error.what());
  }

 private:
  bool NotText(const char* what) {
    if (depth_ == 0) return Fail(fmt::format("the table is {}, not an object", what));
    return Fail(fmt::format("the value of \"{}\" is {}, not a text", key_, what));
  }
  bool Fail(std::string why) {
    // The first reason is kept.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  LanguageStrings& table_;
  std::string key_;
  std::string error_;
  int depth_ = 0;
};

}  // namespace

LanguageStrings LanguageTable::Parse(std::string_view json) {
  LanguageStrings table;
  TableBuilder builder(table);
  // The last argument makes the parser refuse anything but white space after the object.
  bool complete = nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, true);
  if (!complete) throw engine::FormatException(builder.Error().empty() ? "it is not valid JSON" : builder.Error());
  return table;
}

LanguageStrings LanguageTable::Read(const std::filesystem::path& path) {
  return Parse(engine::BoundedFile::ReadText(path, MaxFileBytes));
}

}  // namespace quor
