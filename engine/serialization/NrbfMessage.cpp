#include "engine/serialization/NrbfMessage.h"

#include <cstring>

namespace engine {

std::optional<bool> NrbfValue::Boolean() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Boolean) return std::nullopt;
  return bits != 0;
}

std::optional<std::int32_t> NrbfValue::Int32() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Int32) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::optional<float> NrbfValue::Single() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Single) return std::nullopt;
  const auto raw = static_cast<std::uint32_t>(bits);
  float f;
  std::memcpy(&f, &raw, sizeof f);
  return f;
}

std::optional<double> NrbfValue::Double() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Double) return std::nullopt;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

const std::string& NrbfObject::ClassName() const {
  static const std::string empty;
  return kind == Kind::Class && layout ? layout->name : empty;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
  if (kind != Kind::Class || !layout) return nullptr;
  for (std::size_t i = 0; i < layout->members.size() && i < values.size(); ++i) {
    if (layout->members[i].name == name) return &values[i];
  }
  return nullptr;
}

const NrbfObject* NrbfMessage::Find(std::int32_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &objects_[it->second];
}

const NrbfObject* NrbfMessage::Resolve(const NrbfValue& value) const {
  return value.IsReference() ? Find(value.reference) : nullptr;
}

const std::string* NrbfMessage::LibraryName(std::int32_t id) const {
  auto it = libraries_.find(id);
  return it == libraries_.end() ? nullptr : &it->second;
}

}  // namespace engine
