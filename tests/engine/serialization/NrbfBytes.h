#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Builds binary object messages byte by byte for tests, independently of the production writer, so
// that tests can state exact bytes and arrangements the writer never emits.
namespace nrbftest {

// Record type codes.
enum Rec : std::uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  ObjectString = 6,
  BinaryArray = 7,
  PrimitiveTyped = 8,
  Ref = 9,
  Null = 10,
  End = 11,
  Library = 12,
  NullMultiple256 = 13,
  NullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};
// Binary type codes.
enum Bt : std::uint8_t { BtPrimitive = 0, BtString = 1, BtObject = 2, BtSystemClass = 3, BtClass = 4 };
// Primitive type codes.
enum Pt : std::uint8_t { PtBoolean = 1, PtInt32 = 8, PtSingle = 11, PtDouble = 6 };

// The builder's verbs are lowercase so that a chain reads like the stream it writes, and so that they
// stay apart from the record-type codes above (Header, Ref, Null, End) that PascalCase verbs would
// hide inside the class.
// NOLINTBEGIN(readability-identifier-naming)
class Bytes {
 public:
  Bytes& u8(std::uint8_t b) {
    data.push_back(b);
    return *this;
  }
  Bytes& i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  Bytes& f32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(static_cast<std::int32_t>(u));
  }
  Bytes& boolean(bool b) { return u8(b ? 1 : 0); }
  // A length-prefixed string.
  Bytes& str(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      data.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    data.push_back(static_cast<std::uint8_t>(n));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Bytes& append(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }

  // Common records.
  Bytes& header(std::int32_t root) { return u8(Header).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(std::int32_t id, std::string_view name) { return u8(Library).i32(id).str(name); }
  Bytes& end() { return u8(End); }
  Bytes& ref(std::int32_t id) { return u8(Ref).i32(id); }
  Bytes& null() { return u8(Null); }
  Bytes& string(std::int32_t id, std::string_view s) { return u8(ObjectString).i32(id).str(s); }
  Bytes& classWithId(std::int32_t id, std::int32_t metadata) { return u8(ClassWithId).i32(id).i32(metadata); }
  // Class info: record type, id, name, member names.
  Bytes& classInfo(Rec type, std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    u8(type).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
    for (auto m : members) str(m);
    return *this;
  }
  // A one-dimensional array of a class: BinaryArray, shape Single, rank 1.
  Bytes& classArray(std::int32_t id, std::int32_t length, std::string_view element, std::int32_t lib) {
    return u8(BinaryArray).i32(id).u8(0).i32(1).i32(length).u8(BtClass).str(element).i32(lib);
  }

  std::vector<std::uint8_t> data;
};
// NOLINTEND(readability-identifier-naming)

}  // namespace nrbftest
