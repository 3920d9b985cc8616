#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialization/NrbfTypes.h"

namespace engine {

// Writes the records of one MS-NRBF message into a byte buffer. The caller decides the arrangement
// (object ids, record order); the writer encodes each record and remembers which class layouts it has
// written in full, so that later objects of the same class refer back to the first record.
class NrbfWriter {
 public:
  // Writes the serialization header (version 1.0, no headers) naming the root object.
  void Header(std::int32_t rootId);
  // Writes a library record.
  void Library(std::int32_t libraryId, std::string_view name);
  // Starts a class instance: a full class record the first time a class name is written, a ClassWithId
  // record after that. A layout whose libraryId is 0 is written as a class of the core library. The
  // member values follow, written by the calls below in member order.
  void ClassRecord(std::int32_t objectId, const NrbfClassLayout& layout);
  // Writes a string object; throws ArgumentException for text that is not UTF-8.
  void String(std::int32_t objectId, std::string_view text);
  // Starts a one-dimensional array of a class of the given library; the elements follow as values.
  void ClassArray(std::int32_t objectId, std::int32_t length, std::string_view className, std::int32_t libraryId);
  // Member and element values.
  void Reference(std::int32_t objectId);
  void Null();
  // Writes a run of count nulls in the shortest record (count of 1 or more).
  void NullRun(std::int32_t count);
  void Int32(std::int32_t value);
  void Single(float value);
  void Boolean(bool value);
  // Writes the message end record.
  void End();

  const std::vector<std::uint8_t>& Bytes() const { return out_; }
  // Hands the buffer over and leaves the writer empty.
  std::vector<std::uint8_t> Take();

 private:
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Record(NrbfRecordType t) { out_.push_back(static_cast<std::uint8_t>(t)); }
  void Text(std::string_view s);
  void TypeInfo(const NrbfTypeInfo& info);

  std::vector<std::uint8_t> out_;
  // First object id written with the full record of each class name.
  std::unordered_map<std::string, std::int32_t> classRecords_;
};

}  // namespace engine
