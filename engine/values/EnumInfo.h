#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

// What a value of an enumeration carries besides its integer: the enumeration's type and its
// member names in value order, so that receivers of an untyped value can print or match it.
class EnumInfo {
 public:
  struct Member {
    int64_t value;
    std::string name;
  };

  // Members in value order; `names` are given for the values 0, 1, 2, ...
  EnumInfo(const std::type_info& type, std::vector<std::string> names);
  EnumInfo(const std::type_info& type, std::vector<Member> members);

  const std::type_info& Type() const { return *type_; }
  // The readable name of the enumeration type.
  const std::string& Name() const { return name_; }
  const std::vector<Member>& Members() const { return members_; }
  // The name of a member value, or empty when no member has it.
  std::string_view NameOf(int64_t value) const;
  // The value of a member by its exact name, or false when none is called so.
  bool TryParse(std::string_view name, int64_t& value) const;

 private:
  const std::type_info* type_;
  std::string name_;
  std::vector<Member> members_;
};

namespace detail {
template <class E>
concept HasEnumNames = requires(E e) {
  { EngineEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};
}  // namespace detail

// The description of enumeration E: the one its namespace declares with ENGINE_ENUM_NAMES (or an
// EngineEnumInfo function of its own), else one without member names.
template <class E>
requires std::is_enum_v<E>
const EnumInfo& EnumInfoOf() {
  if constexpr (detail::HasEnumNames<E>) {
    return EngineEnumInfo(E{});
  } else {
    // A constant description, the same for every runtime context.
    static const EnumInfo info(typeid(E), std::vector<std::string>{});
    return info;
  }
}

}  // namespace engine

// Declares the member names of an enumeration whose members are 0, 1, 2, ... in this order. Use it in
// the enumeration's own namespace, after the enumeration.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                           \
  inline const ::engine::EnumInfo& EngineEnumInfo(Enum) {                                      \
    static const ::engine::EnumInfo info(typeid(Enum), std::vector<std::string>{__VA_ARGS__}); \
    return info;                                                                               \
  }
