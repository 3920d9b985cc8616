/*
 * Pins down what a language table may contain and how a bad one is refused. Parse takes the text
 * directly, while Read takes a path and adds the limit on file size. Bad content and excess length
 * end in a FormatException, a missing file in a filesystem error.
 */
#include "app/foundation/localization/LanguageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "platform/files/TemporaryAppFolders.h"

namespace {

using quor::LanguageTable;

TEST(LanguageTable, ReadsAFlatObjectOfTextsWithEscapesAndKeepsKeysExact) {
  auto table = LanguageTable::Parse(
      R"({"popup.ok": "OK", "Popup.OK": "Va bene", "line": "one\ntwo \u00e8", "": "empty key", "e": ""})");
  EXPECT_EQ(table.size(), 5u);
  EXPECT_EQ(table.at("popup.ok"), "OK");
  EXPECT_EQ(table.at("Popup.OK"), "Va bene");
  EXPECT_EQ(table.at("line"), "one\ntwo \xC3\xA8");
  EXPECT_EQ(table.at(""), "empty key");
  EXPECT_EQ(table.at("e"), "");
  // Keys are not trimmed, so a trailing space makes a different key.
  EXPECT_EQ(table.count("popup.ok "), 0u);
  EXPECT_TRUE(LanguageTable::Parse("{}").empty());
}

TEST(LanguageTable, RefusesEverythingButAFlatObjectOfTextsSayingWhy) {
  struct Case {
    std::string json;
    std::string why;
  };
  // Each text is paired with a part of its expected message. The last two hold broken UTF-8: C3
  // needs a continuation byte, which 28 is not, and FF never occurs in UTF-8.
  const std::vector<Case> cases = {
      {"", "parse error"},
      {"{\"a\": \"b\"", "parse error"},
      {"{\"a\": \"b\",}", "parse error"},
      {"{\"a\": \"b\"} {}", "parse error"},
      {"[\"a\"]", "the table is a list, not an object"},
      {"\"a\"", "the table is a text, not an object"},
      {"12", "the table is a number, not an object"},
      {"{\"a\": 1}", "the value of \"a\" is a number, not a text"},
      {"{\"a\": 1.5}", "the value of \"a\" is a number, not a text"},
      {"{\"a\": true}", "the value of \"a\" is a boolean, not a text"},
      {"{\"a\": null}", "the value of \"a\" is null, not a text"},
      {"{\"a\": {\"b\": \"c\"}}", "the value of \"a\" is an object, not a text"},
      {"{\"a\": [\"b\"]}", "the value of \"a\" is a list, not a text"},
      {"{\"a\": \"b\", \"a\": \"c\"}", "the key \"a\" appears twice"},
      {"{\"a\": \"\xC3\x28\"}", "parse error"},
      {"{\"\xFF\": \"b\"}", "parse error"},
  };
  for (const Case& c : cases) {
    try {
      LanguageTable::Parse(c.json);
      // A wrongly accepted text is recorded without ending the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.json << " gave " << e.what();
    }
  }
}

TEST(LanguageTable, AFileTooLongOrMissingIsRefusedWithoutReadingItAll) {
  platform::TemporaryAppFolders folders;
  std::filesystem::path big = folders.TemporaryFolder() / "big.json";
  {
    // The inner scope closes the stream, so the whole text is on disk before Read opens it.
    std::ofstream out(big);
    // The text is well formed and the nine characters around the filler take it just past the
    // limit, so only its length can be the reason for refusal.
    out << "{\"a\": \"" << std::string(LanguageTable::MaxFileBytes, 'x') << "\"}";
  }
  EXPECT_THROW(LanguageTable::Read(big), engine::FormatException);
  EXPECT_THROW(LanguageTable::Read(folders.TemporaryFolder() / "missing.json"), std::filesystem::filesystem_error);
}

}  // namespace
