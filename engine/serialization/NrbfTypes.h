#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Codes and layouts of the .NET binary object format (MS-NRBF) that both the reader and the
// writer use. Only what a serialised object graph needs is here: remoting method calls and
// returns are not supported.
namespace engine {

// The first byte of every record.
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member or array element is typed in a class or array record.
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The primitive value types; 4 is unused by the format.
enum class NrbfPrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Whether a primitive type code names a value that can stand in a member or array element.
constexpr bool IsNrbfValuePrimitive(std::uint8_t code) { return (code >= 1 && code <= 16 && code != 4); }

// The array shapes of a BinaryArray record.
enum class NrbfArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The declared type of one member or of an array's elements.
struct NrbfTypeInfo {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  // For Primitive and PrimitiveArray.
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  // For SystemClass and Class: the type's full name.
  std::string className;
  // For Class: the id of the library record that names the type's library.
  std::int32_t libraryId = 0;

  static NrbfTypeInfo Of(NrbfPrimitiveType p) { return {NrbfBinaryType::Primitive, p, {}, 0}; }
  static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, 0}; }
  static NrbfTypeInfo SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), 0};
  }
  static NrbfTypeInfo Class(std::string name, std::int32_t library) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), library};
  }
};

// One member of a class layout.
struct NrbfMember {
  std::string name;
  NrbfTypeInfo type;
};

// The layout of a class as a class record states it. A record without member types (ClassWithMembers,
// SystemClassWithMembers) leaves hasTypes false, and every member value then comes as its own record.
struct NrbfClassLayout {
  std::string name;
  // 0 for a class of the core library (the "system" records).
  std::int32_t libraryId = 0;
  bool hasTypes = true;
  std::vector<NrbfMember> members;
};

}  // namespace engine
