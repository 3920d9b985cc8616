/*
 * Gives read access to a parsed message: typed reads of values, members by name and objects by id.
 * A lookup starts from an id, which OrdinalOf turns into a position in objects_, and the object
 * found then leads to its layout, members or array details. Nothing here changes the message, and
 * a failed lookup gives null or an empty result instead of throwing.
 */
#include "engine/serialization/NrbfMessage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace engine {

static_assert(sizeof(NrbfValue) == 12 && sizeof(NrbfObject) == 32, "the reader's memory bound counts on these");

// Here and in the reads below the stored type must match exactly; an Int32 is not converted to a
// Single, for example.
std::optional<bool> NrbfValue::Boolean() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Boolean) return std::nullopt;
  return bits != 0;
}

std::optional<std::int32_t> NrbfValue::Int32() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Int32) return std::nullopt;
  // Keeps the low 32 bits and reads them as signed, so stored bits of 0xFFFFFFFF give -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::optional<float> NrbfValue::Single() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Single) return std::nullopt;
  const auto raw = static_cast<std::uint32_t>(bits);
  float f;
  // Copies the bit pattern; a plain cast would convert the integer's numeric value instead.
  std::memcpy(&f, &raw, sizeof f);
  return f;
}

std::optional<double> NrbfValue::Double() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Double) return std::nullopt;
  const std::uint64_t raw = bits;
  double d;
  std::memcpy(&d, &raw, sizeof d);
  return d;
}

const NrbfValue& NrbfValueList::Null() {
  // One shared null for every list, so an index past the stored values can still return a
  // reference.
  static const NrbfValue null{};
  return null;
}

const NrbfClassLayout* NrbfObject::Layout() const {
  if (kind != Kind::Class) return nullptr;
  // `text` is the first member of the object's class info (pointer-interconvertible with it).
  return reinterpret_cast<const NrbfClassInfo*>(&text)->layout;
}

const NrbfArrayInfo* NrbfObject::Array() const {
  return kind == Kind::Array ? reinterpret_cast<const NrbfArrayInfo*>(&text) : nullptr;
}

const std::string& NrbfObject::ClassName() const {
  static const std::string empty;
  const NrbfClassLayout* layout = Layout();
  return layout ? layout->name : empty;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
  const NrbfClassLayout* layout = Layout();
  if (!layout) return nullptr;
  // Bounded by both lists, in case they differ in length; the first member with the name is
  // returned.
  for (std::size_t i = 0; i < layout->members.size() && i < values.size(); ++i) {
    if (layout->members[i].name == name) return &values[i];
  }
  return nullptr;
}

NrbfMessage::NrbfMessage() = default;
NrbfMessage::NrbfMessage(NrbfMessage&&) noexcept = default;
NrbfMessage& NrbfMessage::operator=(NrbfMessage&&) noexcept = default;
NrbfMessage::~NrbfMessage() = default;

std::ptrdiff_t NrbfMessage::OrdinalOf(std::int32_t id) const {
  // The last run that starts at or below the id.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), id,
                             [](std::int32_t value, const IdRun& run) { return value < run.firstId; });
  if (it != runs_.begin()) {
    const IdRun& run = *std::prev(it);
    // In 64 bits, as the distance from a large negative first id to a large positive id doesn't
    // fit in 32.
    const std::int64_t offset = std::int64_t{id} - run.firstId;
    // For a run with firstId 10, firstOrdinal 4 and count 3, id 12 has offset 2 and gives ordinal
    // 6; id 13 is past the run and is looked up in others_.
    if (offset < run.count) return static_cast<std::ptrdiff_t>(run.firstOrdinal + static_cast<std::uint32_t>(offset));
  }
  auto other = others_.find(id);
  return other == others_.end() ? -1 : static_cast<std::ptrdiff_t>(other->second);
}

const NrbfObject* NrbfMessage::Find(std::int32_t id) const {
  const std::ptrdiff_t ordinal = OrdinalOf(id);
  return ordinal < 0 ? nullptr : &objects_[static_cast<std::size_t>(ordinal)];
}

const NrbfObject* NrbfMessage::Resolve(const NrbfValue& value) const {
  return value.IsReference() ? Find(value.reference) : nullptr;
}

const std::string* NrbfMessage::LibraryName(std::int32_t id) const {
  auto it = libraries_.find(id);
  return it == libraries_.end() ? nullptr : &it->second;
}

}  // namespace engine
