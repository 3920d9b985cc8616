/*
 * Reads the trophy catalogue strictly and hands its settings to the manager. Load fetches the
 * file, lets Read parse and check it, then adds the pictures; ApplyTo copies the result into a
 * manager. Read wraps every JSON object in a Members reader, which checks types and remembers the
 * names it was asked for, so Done can refuse leftovers. The first fault throws, so a caller never
 * gets a partly filled catalogue.
 */
#include "app/foundation/achievements/AchievementCatalog.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "engine/core/Exceptions.h"

namespace quor {

namespace {

using Json = nlohmann::json;

// `where` and `what` join into one sentence, as in "Invalid trophy catalogue: trophy 3 repeats the
// id 7."
[[noreturn]] void Fail(const std::string& where, std::string_view what) {
  throw engine::FormatException(fmt::format("Invalid trophy catalogue: {} {}.", where, what));
}

// Reads the members of one object by name and type; members it was not asked for are a fault.
class Members {
 public:
  // Only a reference to the object is kept, so the parsed document must outlive the reader.
  Members(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail(where_, "is not an object");
  }

  std::uint32_t Uint32(const char* name) {
    const Json& v = Get(name);
    // A negative number or one with a decimal point is not stored as unsigned and fails here. The
    // limit is tested on 64 bits, so 4294967296 is refused instead of being cut to 0 by the cast.
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
      Fail(where_, fmt::format("has a \"{}\" that is not an unsigned 32-bit integer", name));
    return static_cast<std::uint32_t>(v.get<std::uint64_t>());
  }
  float Seconds(const char* name) {
    const Json& v = Get(name);
    // A value that is no number becomes -1, so the range check below reports it with the same
    // message.
    const double seconds = v.is_number() ? v.get<double>() : -1.0;
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 600)
      Fail(where_, fmt::format("has a \"{}\" that is not a number of seconds from 0 to 600", name));
    return static_cast<float>(seconds);
  }
  bool Flag(const char* name) {
    const Json& v = Get(name);
    if (!v.is_boolean()) Fail(where_, fmt::format("has a \"{}\" that is not true or false", name));
    return v.get<bool>();
  }
  std::string Text(const char* name) {
    const Json& v = Get(name);
    if (!v.is_string()) Fail(where_, fmt::format("has a \"{}\" that is not text", name));
    return v.get<std::string>();
  }
  const Json& Array(const char* name) {
    const Json& v = Get(name);
    if (!v.is_array()) Fail(where_, fmt::format("has a \"{}\" that is not an array", name));
    return v;
  }
  // Every member must have been read.
  void Done() const {
    // Call this after the last read, since a member not yet asked for counts as unknown. It looks
    // at this object's own names only; nested objects need their own reader and their own Done.
    for (const auto& [name, value] : object_.items())
      if (!read_.count(name)) Fail(where_, fmt::format("has the unknown member \"{}\"", name));
  }
  const std::string& Where() const { return where_; }

 private:
  const Json& Get(const char* name) {
    auto found = object_.find(name);
    if (found == object_.end()) Fail(where_, fmt::format("has no \"{}\"", name));
    read_.insert(name);
    return *found;
  }

  const Json& object_;
  std::string where_;
  std::set<std::string> read_;
};

std::vector<StringKeyValueStripped> Possibilities(Members& rule) {
  std::vector<StringKeyValueStripped> out;
  const Json& list = rule.Array("StringsPossibilities");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The trailing comma belongs to the message: "multi-key rule 2, possibility 0, has no ...".
    Members p(list[i], fmt::format("{}, possibility {},", rule.Where(), i));
    out.push_back({p.Text("StringKey"), p.Uint32("Value"), p.Uint32("LocalUniqueValue")});
    p.Done();
  }
  return out;
}

}  // namespace

AchievementCatalog AchievementCatalog::Read(std::string_view json) {
  if (json.size() > MaxBytes) Fail("the file", fmt::format("is longer than {} bytes", MaxBytes));
  // The last argument turns parse exceptions off; bad JSON gives a discarded value, which the next
  // line reports as a catalogue fault.
  const Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) Fail("the file", "is not JSON");
  Members root(doc, "the file");
  AchievementCatalog out;
  out.popupDuration = root.Seconds("popupDuration");
  out.popupQueueDelay = root.Seconds("popupQueueDelay");
  out.platinumAvailable = root.Flag("platinumAvailable");
  out.platinumAchievementId = root.Uint32("PlatinumAchievementId");

  // The trophies are read before any rule, because `known` can check a rule's trophy only against
  // the complete set of ids.
  std::set<std::uint32_t> ids;
  const Json& trophies = root.Array("achievements");
  for (std::size_t i = 0; i < trophies.size(); ++i) {
    Members t(trophies[i], fmt::format("trophy {}", i));
    const std::uint32_t id = t.Uint32("Id");
    // The value is dropped, but the read is needed: it marks "tier" as known for Done and still
    // fails if the member is missing or not text.
    t.Text("tier");
    t.Done();
    if (!ids.insert(id).second) Fail(t.Where(), fmt::format("repeats the id {}", id));
    out.achievements.push_back({id, nullptr});
  }
  auto known = [&ids](std::uint32_t id, const std::string& where) {
    if (!ids.count(id)) Fail(where, fmt::format("names the trophy {}, which the catalogue lacks", id));
  };
  // With platinum off, the id must still be present as a number but need not name a listed trophy.
  if (out.platinumAvailable) known(out.platinumAchievementId, "the platinum rule");

  const Json& single = root.Array("singleKey");
  for (std::size_t i = 0; i < single.size(); ++i) {
    Members r(single[i], fmt::format("single-key row {}", i));
    out.singleKey.push_back({r.Text("StringKey"), r.Uint32("Value"), r.Uint32("AchievementId")});
    r.Done();
    known(out.singleKey.back().AchievementId, r.Where());
  }
  const Json& multi = root.Array("multiKey");
  for (std::size_t i = 0; i < multi.size(); ++i) {
    Members r(multi[i], fmt::format("multi-key rule {}", i));
    MultiKeyAchievement rule;
    rule.AchievementId = r.Uint32("AchievementId");
    rule.UniqueValue = r.Uint32("UniqueValue");
    rule.UseLocalUniqueValue = r.Flag("UseLocalUniqueValue");
    // The rule's own reader is passed on, so "StringsPossibilities" is marked as read before Done
    // runs.
    rule.StringsPossibilities = Possibilities(r);
    r.Done();
    known(rule.AchievementId, r.Where());
    out.multiKey.push_back(std::move(rule));
  }
  const Json& distinct = root.Array("multiKeyDistinct");
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    Members r(distinct[i], fmt::format("distinct ladder {}", i));
    MultiKeyDistinctAchievement rule;
    rule.StringsPossibilities = Possibilities(r);
    const Json& rungs = r.Array("AchievementNumberOfChecksPairList");
    // The rungs of a ladder share its possibilities; each pairs its own trophy with its own number
    // of checks.
    for (std::size_t k = 0; k < rungs.size(); ++k) {
      Members rung(rungs[k], fmt::format("{}, rung {},", r.Where(), k));
      rule.AchievementNumberOfChecksPairList.push_back({rung.Uint32("AchievementId"), rung.Uint32("NumberCheck")});
      rung.Done();
      known(rule.AchievementNumberOfChecksPairList.back().AchievementId, rung.Where());
    }
    r.Done();
    out.multiKeyDistinct.push_back(std::move(rule));
  }
  root.Done();
  return out;
}

AchievementCatalog AchievementCatalog::Load(const std::filesystem::path& assetsFolder) {
  const auto path = assetsFolder / "Achievements" / "Achievements.json";
  const auto text = AppFiles::ReadIfExists(path, MaxBytes);
  // An absent file gives no text rather than an exception, so the error is raised here.
  if (!text)
    throw std::filesystem::filesystem_error("the trophy catalogue is missing", path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  AchievementCatalog catalog = Read(*text);
  for (Achievement& trophy : catalog.achievements) {
    // Trophy 7 takes its picture from "Trophies/7.png", of at most 4 MiB.
    trophy.Icon = AppFiles::ReadSprite(assetsFolder / "Trophies" / (std::to_string(trophy.Id) + ".png"), MaxBytes * 4,
                                       "Trophy " + std::to_string(trophy.Id));
  }
  return catalog;
}

// The manager gets copies, though the pictures are shared through their pointers. The three rule
// tables are not passed on here.
void AchievementCatalog::ApplyTo(AchievementManager& manager) const {
  manager.fields.Achievements = achievements;
  manager.fields.popupDuration = popupDuration;
  manager.fields.popupQueueDelay = popupQueueDelay;
  manager.fields.platinumAvailable = platinumAvailable;
  manager.fields.PlatinumAchievementId = platinumAchievementId;
}

}  // namespace quor
