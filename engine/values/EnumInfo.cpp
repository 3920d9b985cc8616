/*
 * Maps enumeration values to names and back by linear search over a member list kept in value
 * order.
 */
#include "engine/values/EnumInfo.h"

#include <algorithm>

namespace engine {

EnumInfo::EnumInfo(const std::type_info& type, std::vector<std::string> names) : type_(&type), name_(TypeName(type)) {
  members_.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) members_.push_back({static_cast<int64_t>(i), std::move(names[i])});
}

EnumInfo::EnumInfo(const std::type_info& type, std::vector<Member> members)
    : type_(&type), name_(TypeName(type)), members_(std::move(members)) {
  // Stable, so members sharing a value keep their given order and NameOf returns the first: (2,
  // B), (1, A), (1, C) becomes A, C, B, and 1 reads as A.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const Member& a, const Member& b) { return a.value < b.value; });
}

std::string_view EnumInfo::NameOf(int64_t value) const {
  for (const auto& m : members_)
    if (m.value == value) return m.name;
  return {};
}

bool EnumInfo::TryParse(std::string_view name, int64_t& value) const {
  for (const auto& m : members_)
    if (m.name == name) {
      value = m.value;
      return true;
    }
  return false;
}

}  // namespace engine
