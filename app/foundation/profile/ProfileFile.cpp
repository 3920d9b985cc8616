/*
 * Turns profiles into JSON text and back, working on strings alone and leaving file access to the
 * caller. Writing passes the input through CheckWritable before ToJson builds a document. Reading
 * goes through Parse, which bounds the size and rejects what is not JSON, and then FromJson, which
 * checks the shape of each object. The single-profile and list forms share these helpers, so both
 * hold to the same rules for an object.
 */
#include "app/foundation/profile/ProfileFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "engine/core/Exceptions.h"
#include "engine/serialization/Utf8.h"

namespace quor {

namespace {

// dump throws the JSON library's own exception on invalid UTF-8, so the texts are checked here
// first and callers get ArgumentException instead. An unset name or icon id passes, because it is
// written as null.
void CheckWritable(const Profile& p) {
  if (!UserActionIdTimeStamp::IsValidId(p.Id()))
    throw engine::ArgumentException("A profile id must be decimal digits; nothing is written.");
  for (const auto* text : {&p.Name(), &p.ProfileIconId()})
    if (*text && !engine::IsValidUtf8(**text))
      throw engine::ArgumentException("A profile name or icon id is not valid UTF-8; nothing is written.");
}

nlohmann::ordered_json ToJson(const Profile& p) {
  // ordered_json keeps members in insertion order, so the order of these assignments is the order
  // in the file.
  nlohmann::ordered_json out;
  out["Id"] = p.Id();
  out["Name"] = p.Name() ? nlohmann::ordered_json(*p.Name()) : nlohmann::ordered_json(nullptr);
  out["ProfileIconId"] =
      p.ProfileIconId() ? nlohmann::ordered_json(*p.ProfileIconId()) : nlohmann::ordered_json(nullptr);
  return out;
}

// One profile object; `where` names it in the message ("the profile", "entry 3").
std::shared_ptr<Profile> FromJson(const nlohmann::json& item, const std::string& where) {
  auto bad = [&where](std::string_view what) {
    return engine::FormatException(fmt::format("Invalid profile file: {} {}.", where, what));
  };
  if (!item.is_object()) throw bad("is not an object");
  auto profile = std::make_shared<Profile>();
  bool hasId = false;
  for (const auto& [name, value] : item.items()) {
    if (name == "Id") {
      if (!value.is_string() || !UserActionIdTimeStamp::IsValidId(value.get_ref<const std::string&>()))
        throw bad("has an \"Id\" that is not decimal digits");
      profile->Id(value.get<std::string>());
      hasId = true;
    } else if (name == "Name" || name == "ProfileIconId") {
      // JSON null leaves this empty, whereas "" becomes a text that is set but has no characters;
      // a number such as 5 is refused.
      std::optional<std::string> text;
      if (value.is_string()) {
        text = value.get<std::string>();
      } else if (!value.is_null()) {
        throw bad(fmt::format("has a \"{}\" that is neither text nor null", name));
      }
      if (name == "Name") {
        profile->Name(std::move(text));
      } else {
        profile->ProfileIconId(std::move(text));
      }
    } else {
      throw bad("has a member other than \"Id\", \"Name\" and \"ProfileIconId\"");
    }
  }
  if (!hasId) throw bad("has no \"Id\"");
  return profile;
}

nlohmann::json Parse(std::string_view json, std::size_t limit, std::string_view what) {
  if (json.size() > limit)
    throw engine::FormatException(fmt::format("Invalid {}: it is longer than {} bytes.", what, limit));
  // The false argument turns parse exceptions off: bad input yields a discarded value, which is
  // tested next. The size check comes first so that an overlong text is not parsed at all.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) throw engine::FormatException(fmt::format("Invalid {}: the text is not JSON.", what));
  return doc;
}

}  // namespace

std::string ProfileFile::WriteProfile(const Profile& profile) {
  CheckWritable(profile);
  return ToJson(profile).dump(2);
}

std::string ProfileFile::WriteList(const std::vector<std::shared_ptr<Profile>>& profiles) {
  // Entries must not be null, since each is dereferenced.
  for (const auto& p : profiles) CheckWritable(*p);
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& p : profiles) array.push_back(ToJson(*p));
  return array.dump(2);
}

std::shared_ptr<Profile> ProfileFile::ReadProfile(std::string_view json) {
  nlohmann::json doc = Parse(json, MaxProfileBytes, "profile file");
  // Null means "no profile" only at this level; a null inside a list reaches FromJson and fails as
  // not an object.
  if (doc.is_null()) return nullptr;
  return FromJson(doc, "the profile");
}

std::vector<std::shared_ptr<Profile>> ProfileFile::ReadList(std::string_view json) {
  nlohmann::json doc = Parse(json, MaxListBytes, "profile list");
  if (!doc.is_array()) throw engine::FormatException("Invalid profile list: the text is not a JSON array.");
  if (doc.size() > MaxProfiles)
    throw engine::FormatException(fmt::format("Invalid profile list: it holds more than {} profiles.", MaxProfiles));
  std::vector<std::shared_ptr<Profile>> out;
  out.reserve(doc.size());
  // Positions count from 0, so "entry 3" is the fourth object. One bad object throws and discards
  // those already read.
  for (std::size_t i = 0; i < doc.size(); ++i) out.push_back(FromJson(doc[i], fmt::format("entry {}", i)));
  return out;
}

}  // namespace quor
