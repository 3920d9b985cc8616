#include "engine/serialization/NrbfReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/Exceptions.h"
#include "engine/serialization/Utf8.h"

namespace engine {

namespace {

// What a value position in a class or an array produced: a value, or a run of nulls.
struct ValueRecord {
  NrbfValue value;
  std::int32_t nullRun = 0;  // More than 1 when a null-run record covered several positions.
};

}  // namespace

// The parser behind NrbfReader::Read; a class (not a function) so NrbfMessage can befriend it.
class NrbfParser {
 public:
  NrbfParser(std::span<const std::uint8_t> bytes, const NrbfReaderLimits& limits) : data_(bytes), limits_(limits) {}

  NrbfMessage Parse() {
    if (ReadByte() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      Fail("the message does not begin with a serialization header");
    }
    msg_.rootId_ = ReadInt32();
    ReadInt32();  // The header id only matters to remoting calls.
    const std::int32_t major = ReadInt32();
    const std::int32_t minor = ReadInt32();
    if (major != 1 || minor != 0) Fail(fmt::format("unsupported format version {}.{}", major, minor));

    for (;;) {
      const auto type = static_cast<NrbfRecordType>(ReadByte());
      if (type == NrbfRecordType::MessageEnd) break;
      if (type == NrbfRecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        ReadObject(type, 0);
      } else {
        Fail(fmt::format("record type {} cannot stand at the top level", static_cast<int>(type)));
      }
    }
    if (pos_ != data_.size()) Fail("bytes follow the message end");
    CheckReferences();
    return std::move(msg_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormatException(fmt::format("Invalid binary object message at byte {}: {}.", pos_, what));
  }

  // ---- Primitive reads -------------------------------------------------------------------

  void Need(std::size_t n) const {
    if (data_.size() - pos_ < n) Fail("the message ends early");
  }

  std::uint8_t ReadByte() {
    Need(1);
    return data_[pos_++];
  }

  std::uint64_t ReadLittleEndian(std::size_t n) {
    Need(n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
  }

  std::int32_t ReadInt32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4))); }

  // A count or length that must be 0 or more.
  std::int32_t ReadCount(const char* what) {
    const std::int32_t n = ReadInt32();
    if (n < 0) Fail(fmt::format("negative {} {}", what, n));
    return n;
  }

  // A length-prefixed string: a 7-bit encoded length of at most five bytes, then UTF-8 bytes.
  std::string ReadString() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = ReadByte();
      if (i == 4 && (b & 0xF8u) != 0) Fail("string length out of range");
      length |= std::uint32_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80u) == 0) break;
    }
    Need(length);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    if (!IsValidUtf8(s)) Fail("a string is not valid UTF-8");
    return s;
  }

  NrbfPrimitiveType ReadPrimitiveType() {
    const std::uint8_t code = ReadByte();
    if (!IsNrbfValuePrimitive(code)) Fail(fmt::format("invalid primitive type {}", code));
    return static_cast<NrbfPrimitiveType>(code);
  }

  NrbfValue ReadPrimitive(NrbfPrimitiveType type) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.primitive = type;
    switch (type) {
      case NrbfPrimitiveType::Boolean: {
        const std::uint8_t b = ReadByte();
        if (b > 1) Fail("a boolean is neither 0 nor 1");
        v.bits = b;
        break;
      }
      case NrbfPrimitiveType::Byte:
      case NrbfPrimitiveType::SByte: v.bits = ReadLittleEndian(1); break;
      case NrbfPrimitiveType::Int16:
      case NrbfPrimitiveType::UInt16: v.bits = ReadLittleEndian(2); break;
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::UInt32:
      case NrbfPrimitiveType::Single: v.bits = ReadLittleEndian(4); break;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::UInt64:
      case NrbfPrimitiveType::Double:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime: v.bits = ReadLittleEndian(8); break;
      case NrbfPrimitiveType::Char: {
        // One UTF-8 encoded character.
        const std::uint8_t lead = data_.size() > pos_ ? data_[pos_] : 0;
        const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        Need(n);
        std::string_view ch(reinterpret_cast<const char*>(data_.data() + pos_), n);
        if (!IsValidUtf8(ch)) Fail("a character is not valid UTF-8");
        v.bits = ReadLittleEndian(n);
        break;
      }
      case NrbfPrimitiveType::Decimal: ReadString(); break;  // Kept as text by the format; unused here.
      default: Fail("invalid primitive type");
    }
    return v;
  }

  // ---- Records ---------------------------------------------------------------------------

  static bool IsObjectRecord(NrbfRecordType t) {
    switch (t) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
      case NrbfRecordType::BinaryObjectString:
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  void ReadLibrary() {
    const std::int32_t id = ReadInt32();
    std::string name = ReadString();
    if (id == 0) Fail("library id 0");
    if (!msg_.libraries_.emplace(id, std::move(name)).second) Fail(fmt::format("library id {} is defined twice", id));
  }

  // Claims an object id: ids are never 0 and never used twice.
  void ClaimId(std::int32_t id) {
    if (id == 0) Fail("object id 0");
    if (!ids_.insert(id).second) Fail(fmt::format("object id {} is defined twice", id));
  }

  void Store(NrbfObject obj) {
    msg_.index_.emplace(obj.id, msg_.objects_.size());
    msg_.objects_.push_back(std::move(obj));
  }

  // Counts values against the message-wide budget before they are stored.
  void Spend(std::size_t n) {
    if (n > limits_.maxValues - valuesSpent_) Fail("the message holds more values than allowed");
    valuesSpent_ += n;
  }

  NrbfTypeInfo ReadTypeInfo(NrbfBinaryType type) {
    NrbfTypeInfo info;
    info.binaryType = type;
    switch (type) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: info.primitive = ReadPrimitiveType(); break;
      case NrbfBinaryType::SystemClass: info.className = ReadString(); break;
      case NrbfBinaryType::Class:
        info.className = ReadString();
        info.libraryId = ReadInt32();
        usedLibraries_.push_back(info.libraryId);
        break;
      default: break;
    }
    return info;
  }

  NrbfBinaryType ReadBinaryType() {
    const std::uint8_t code = ReadByte();
    if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
      Fail(fmt::format("invalid binary type {}", code));
    return static_cast<NrbfBinaryType>(code);
  }

  // Class info (id, name, member names), then member types when the record has them.
  std::shared_ptr<NrbfClassLayout> ReadClassHeader(NrbfRecordType type, std::int32_t& id) {
    auto layout = std::make_shared<NrbfClassLayout>();
    id = ReadInt32();
    layout->name = ReadString();
    const std::int32_t count = ReadCount("member count");
    // Every member name takes at least one byte, so a count beyond the rest of the message is a lie.
    if (static_cast<std::size_t>(count) > data_.size() - pos_) Fail("member count beyond the message");
    layout->members.resize(static_cast<std::size_t>(count));
    std::unordered_set<std::string_view> seen;
    for (auto& m : layout->members) {
      m.name = ReadString();
    }
    for (auto& m : layout->members) {
      if (!seen.insert(m.name).second) Fail(fmt::format("member \"{}\" is listed twice", m.name));
    }
    layout->hasTypes =
        type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::SystemClassWithMembersAndTypes;
    if (layout->hasTypes) {
      std::vector<NrbfBinaryType> types(layout->members.size());
      for (auto& t : types) t = ReadBinaryType();
      for (std::size_t i = 0; i < types.size(); ++i) layout->members[i].type = ReadTypeInfo(types[i]);
    }
    if (type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes) {
      layout->libraryId = ReadInt32();
      usedLibraries_.push_back(layout->libraryId);
    }
    return layout;
  }

  // Reads one object record whose type byte has been read; returns its id.
  std::int32_t ReadObject(NrbfRecordType type, int depth) {
    if (depth > limits_.maxDepth) Fail("objects are nested too deeply");
    NrbfObject obj;
    switch (type) {
      case NrbfRecordType::BinaryObjectString:
        obj.kind = NrbfObject::Kind::String;
        obj.id = ReadInt32();
        ClaimId(obj.id);
        obj.text = ReadString();
        break;
      case NrbfRecordType::ClassWithId: {
        obj.id = ReadInt32();
        const std::int32_t metadataId = ReadInt32();
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end()) Fail(fmt::format("class record refers to unknown class record {}", metadataId));
        ClaimId(obj.id);
        obj.layout = it->second;
        layouts_.emplace(obj.id, obj.layout);
        ReadMembers(obj, depth);
        break;
      }
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes: {
        auto layout = ReadClassHeader(type, obj.id);
        ClaimId(obj.id);
        obj.layout = layout;
        layouts_.emplace(obj.id, obj.layout);
        ReadMembers(obj, depth);
        break;
      }
      case NrbfRecordType::BinaryArray: ReadBinaryArray(obj, depth); break;
      case NrbfRecordType::ArraySinglePrimitive: {
        obj.kind = NrbfObject::Kind::Array;
        obj.id = ReadInt32();
        ClaimId(obj.id);
        const std::int32_t length = ReadCount("array length");
        obj.lengths = {length};
        obj.elementType = NrbfTypeInfo::Of(ReadPrimitiveType());
        ReadElements(obj, static_cast<std::size_t>(length), depth);
        break;
      }
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: {
        obj.kind = NrbfObject::Kind::Array;
        obj.id = ReadInt32();
        ClaimId(obj.id);
        const std::int32_t length = ReadCount("array length");
        obj.lengths = {length};
        obj.elementType.binaryType =
            type == NrbfRecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
        ReadElements(obj, static_cast<std::size_t>(length), depth);
        break;
      }
      default: Fail("not an object record");
    }
    const std::int32_t id = obj.id;
    Store(std::move(obj));
    return id;
  }

  void ReadBinaryArray(NrbfObject& obj, int depth) {
    obj.kind = NrbfObject::Kind::Array;
    obj.id = ReadInt32();
    ClaimId(obj.id);
    const std::uint8_t shape = ReadByte();
    if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset))
      Fail(fmt::format("invalid array shape {}", shape));
    obj.shape = static_cast<NrbfArrayShape>(shape);
    const std::int32_t rank = ReadInt32();
    if (rank < 1 || rank > 32) Fail(fmt::format("invalid array rank {}", rank));
    const bool single = obj.shape == NrbfArrayShape::Single || obj.shape == NrbfArrayShape::Jagged ||
                        obj.shape == NrbfArrayShape::SingleOffset || obj.shape == NrbfArrayShape::JaggedOffset;
    if (single && rank != 1) Fail("a single-dimension array with several dimensions");
    std::size_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t n = ReadCount("array length");
      obj.lengths.push_back(n);
      if (n != 0 && total > limits_.maxValues / static_cast<std::size_t>(n))
        Fail("the array holds more values than allowed");
      total *= static_cast<std::size_t>(n);
    }
    if (obj.shape >= NrbfArrayShape::SingleOffset) {
      for (std::int32_t i = 0; i < rank; ++i) ReadInt32();  // Lower bounds do not change what is stored.
    }
    obj.elementType = ReadTypeInfo(ReadBinaryType());
    ReadElements(obj, total, depth);
  }

  void ReadElements(NrbfObject& obj, std::size_t count, int depth) {
    Spend(count);
    // Elements take a byte or more each unless null runs pack them, so the rest of the message bounds
    // what is worth reserving.
    obj.values.reserve(std::min(count, data_.size() - pos_));
    const bool primitive = obj.elementType.binaryType == NrbfBinaryType::Primitive;
    while (obj.values.size() < count) {
      if (primitive) {
        obj.values.push_back(ReadPrimitive(obj.elementType.primitive));
        continue;
      }
      ValueRecord r = ReadValueRecord(depth);
      if (r.nullRun > 0) {
        if (static_cast<std::size_t>(r.nullRun) > count - obj.values.size())
          Fail("a null run passes the end of its array");
        obj.values.resize(obj.values.size() + static_cast<std::size_t>(r.nullRun));
      } else {
        obj.values.push_back(r.value);
      }
    }
  }

  void ReadMembers(NrbfObject& obj, int depth) {
    const auto& members = obj.layout->members;
    Spend(members.size());
    obj.values.reserve(members.size());
    std::int32_t pendingNulls = 0;
    for (const auto& m : members) {
      const bool primitive = obj.layout->hasTypes && m.type.binaryType == NrbfBinaryType::Primitive;
      if (pendingNulls > 0) {
        if (primitive) Fail("a null run covers a primitive member");
        --pendingNulls;
        obj.values.emplace_back();
        continue;
      }
      if (primitive) {
        obj.values.push_back(ReadPrimitive(m.type.primitive));
        continue;
      }
      ValueRecord r = ReadValueRecord(depth);
      if (r.nullRun > 0) {
        pendingNulls = r.nullRun - 1;
        obj.values.emplace_back();
      } else {
        obj.values.push_back(r.value);
      }
    }
    if (pendingNulls > 0) Fail("a null run passes the last member");
  }

  // One record in a member or element position; libraries may precede it.
  ValueRecord ReadValueRecord(int depth) {
    for (;;) {
      const auto type = static_cast<NrbfRecordType>(ReadByte());
      ValueRecord r;
      switch (type) {
        case NrbfRecordType::BinaryLibrary: ReadLibrary(); continue;
        case NrbfRecordType::ObjectNull: r.nullRun = 1; return r;
        case NrbfRecordType::ObjectNullMultiple256: {
          r.nullRun = ReadByte();
          if (r.nullRun == 0) Fail("an empty null run");
          return r;
        }
        case NrbfRecordType::ObjectNullMultiple: {
          r.nullRun = ReadInt32();
          if (r.nullRun <= 0) Fail(fmt::format("invalid null run of {}", r.nullRun));
          return r;
        }
        case NrbfRecordType::MemberPrimitiveTyped: r.value = ReadPrimitive(ReadPrimitiveType()); return r;
        case NrbfRecordType::MemberReference: {
          const std::int32_t id = ReadInt32();
          if (id == 0) Fail("reference to object id 0");
          r.value.kind = NrbfValue::Kind::Reference;
          r.value.reference = id;
          return r;
        }
        default:
          if (!IsObjectRecord(type))
            Fail(fmt::format("record type {} cannot stand for a value", static_cast<int>(type)));
          r.value.kind = NrbfValue::Kind::Reference;
          r.value.reference = ReadObject(type, depth + 1);
          return r;
      }
    }
  }

  // Every reference must name an object of the message and every library id a library record.
  void CheckReferences() const {
    for (const auto& obj : msg_.objects_) {
      for (const auto& v : obj.values) {
        if (v.IsReference() && !msg_.index_.contains(v.reference)) {
          throw FormatException(fmt::format("Invalid binary object message: object {} refers to missing object {}.",
                                            obj.id, v.reference));
        }
      }
    }
    for (std::int32_t lib : usedLibraries_) {
      if (!msg_.libraries_.contains(lib)) {
        throw FormatException(fmt::format("Invalid binary object message: library {} is not defined.", lib));
      }
    }
    if (!msg_.objects_.empty() && !msg_.index_.contains(msg_.rootId_)) {
      throw FormatException(fmt::format("Invalid binary object message: the root object {} is missing.", msg_.rootId_));
    }
  }

  std::span<const std::uint8_t> data_;
  NrbfReaderLimits limits_;
  std::size_t pos_ = 0;
  std::size_t valuesSpent_ = 0;
  NrbfMessage msg_;
  std::unordered_set<std::int32_t> ids_;
  std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassLayout>> layouts_;
  std::vector<std::int32_t> usedLibraries_;
};

NrbfMessage NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfReaderLimits& limits) {
  return NrbfParser(bytes, limits).Parse();
}

}  // namespace engine
