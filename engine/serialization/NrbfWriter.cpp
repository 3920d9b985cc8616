/*
 * Encodes each record by appending bytes to one growing buffer. A message is the header, then
 * object records, each class or array record directly followed by its values, then the end record,
 * after which the buffer is taken. The order of calls and the number of values are the caller's
 * duty: a class with three members needs values covering exactly three, where a null run counts
 * for its length.
 */
#include "engine/serialization/NrbfWriter.h"

#include <cstring>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/serialization/Utf8.h"

namespace engine {

void NrbfWriter::Header(std::int32_t rootId) {
  Record(NrbfRecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // Header id: there are no headers.
  Int32(1);
  Int32(0);
}

void NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
  Record(NrbfRecordType::BinaryLibrary);
  Int32(libraryId);
  Text(name);
}

void NrbfWriter::ClassRecord(std::int32_t objectId, const NrbfClassLayout& layout) {
  // The name alone is the key, so a later layout with the same name is not compared or written. If
  // object 5 came first, object 9 becomes a ClassWithId record holding 9 and then 5.
  auto [it, first] = classRecords_.try_emplace(layout.name, objectId);
  if (!first) {
    Record(NrbfRecordType::ClassWithId);
    Int32(objectId);
    Int32(it->second);
    return;
  }
  const bool system = layout.libraryId == 0;
  Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  Text(layout.name);
  Int32(static_cast<std::int32_t>(layout.members.size()));
  // Readers expect all names, then all type codes, then the extra type details, so these loops
  // cannot be merged.
  for (const auto& m : layout.members) Text(m.name);
  for (const auto& m : layout.members) Byte(static_cast<std::uint8_t>(m.type.binaryType));
  for (const auto& m : layout.members) TypeInfo(m.type);
  if (!system) Int32(layout.libraryId);
}

void NrbfWriter::String(std::int32_t objectId, std::string_view text) {
  // Checked before the first byte goes out, so a throw leaves the buffer unchanged.
  if (!IsValidUtf8(text)) throw ArgumentException("Text to serialise is not valid UTF-8.");
  Record(NrbfRecordType::BinaryObjectString);
  Int32(objectId);
  Text(text);
}

void NrbfWriter::ClassArray(std::int32_t objectId, std::int32_t length, std::string_view className,
                            std::int32_t libraryId) {
  Record(NrbfRecordType::BinaryArray);
  Int32(objectId);
  Byte(static_cast<std::uint8_t>(NrbfArrayShape::Single));
  Int32(1);  // Rank.
  Int32(length);
  Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
  Text(className);
  Int32(libraryId);
}

void NrbfWriter::Reference(std::int32_t objectId) {
  Record(NrbfRecordType::MemberReference);
  Int32(objectId);
}

void NrbfWriter::Null() { Record(NrbfRecordType::ObjectNull); }

void NrbfWriter::NullRun(std::int32_t count) {
  if (count <= 0) throw ArgumentOutOfRangeException("A null run needs a count of 1 or more.");
  if (count == 1) {
    Null();
  } else if (count <= 255) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(NrbfRecordType::ObjectNullMultiple);
    Int32(count);
  }
}

// Writes no type byte, so as a value it fits only a member declared as a primitive of this width.
void NrbfWriter::Int32(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
}

void NrbfWriter::Single(float value) {
  std::uint32_t u;
  std::memcpy(&u, &value, sizeof u);
  Int32(static_cast<std::int32_t>(u));
}

void NrbfWriter::Boolean(bool value) { Byte(value ? 1 : 0); }

void NrbfWriter::End() { Record(NrbfRecordType::MessageEnd); }

std::vector<std::uint8_t> NrbfWriter::Take() {
  // The remembered ids belong to the message being handed over; the next one must write its
  // classes in full again.
  classRecords_.clear();
  return std::exchange(out_, {});
}

void NrbfWriter::Text(std::string_view s) {
  // The length is written seven bits at a time, low bits first, with the top bit marking more.
  auto n = static_cast<std::uint32_t>(s.size());
  // A length of 300 gives AC, then 02.
  while (n >= 0x80) {
    Byte(static_cast<std::uint8_t>(n | 0x80u));
    n >>= 7;
  }
  Byte(static_cast<std::uint8_t>(n));
  out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::TypeInfo(const NrbfTypeInfo& info) {
  switch (info.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(info.primitive)); break;
    case NrbfBinaryType::SystemClass: Text(info.className); break;
    case NrbfBinaryType::Class:
      Text(info.className);
      Int32(info.libraryId);
      break;
    default: break;
  }
}

}  // namespace engine
