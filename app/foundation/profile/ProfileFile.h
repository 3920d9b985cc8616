#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/profile/Profile.h"

namespace quor {

// The stored forms of profiles: one profile object with exactly "Id", "Name" and "ProfileIconId", in
// that order (texts, or null when unset), and the profile list, a JSON array of such objects; both
// indented by two spaces a level.
class ProfileFile {
 public:
  // The longest profile file and list file a reader accepts, and the most profiles in a list: far
  // beyond real ones, small enough that a damaged file cannot exhaust memory.
  static constexpr std::size_t MaxProfileBytes = std::size_t{64} * 1024;
  static constexpr std::size_t MaxListBytes = std::size_t{4} * 1024 * 1024;
  static constexpr std::size_t MaxProfiles = 10'000;

  // The text of one profile object. Throws engine::ArgumentException, before producing any text, when
  // the id is not decimal digits or a name or icon id is not valid UTF-8.
  static std::string WriteProfile(const Profile& profile);
  // The text of the list, in list order; "[]" for none. The same failures.
  static std::string WriteList(const std::vector<std::shared_ptr<Profile>>& profiles);

  // The profile of a profile file's text, or null when the text is the JSON null. Throws
  // engine::FormatException naming the fault when the text is longer than MaxProfileBytes, is not
  // JSON, or is not one object whose "Id" is decimal digits, whose "Name" and "ProfileIconId" are text
  // or null, and which has no other member.
  static std::shared_ptr<Profile> ReadProfile(std::string_view json);
  // The profiles of a list file's text, in file order. Throws engine::FormatException when the text is
  // longer than MaxListBytes, is not a JSON array of at most MaxProfiles profile objects, or any of
  // them is not one (an entry that is null counts as a fault too).
  static std::vector<std::shared_ptr<Profile>> ReadList(std::string_view json);
};

}  // namespace quor
