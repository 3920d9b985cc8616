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
  NrbfParser(std::span<const std::uint8_t> bytes, const NrbfReaderLimits& limits)
      : data_(bytes),
        limits_(limits),
        valueBudget_(limits.ValueBudget(bytes.size())),
        blockValues_(std::clamp<std::size_t>(bytes.size() / 240, 256, 16380)) {}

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

  // Makes the object of a record that has just begun, claiming its id: ids are never 0 and never
  // used twice. Objects keep the order their records began in.
  NrbfObject& NewObject(NrbfObject::Kind kind, std::int32_t id, const std::string& text) {
    if (id == 0) Fail("object id 0");
    auto& objects = msg_.objects_;
    const auto ordinal = static_cast<std::uint32_t>(objects.size());
    auto& runs = msg_.runs_;
    const bool upwards = runs.empty() || std::int64_t{id} >= std::int64_t{runs.back().firstId} + runs.back().count;
    if (upwards) {
      // Above every id in a run, so new; it extends the last run when it follows it directly.
      NrbfMessage::IdRun* last = runs.empty() ? nullptr : &runs.back();
      if (last && std::int64_t{id} == std::int64_t{last->firstId} + last->count &&
          ordinal == last->firstOrdinal + last->count) {
        ++last->count;
      } else if (msg_.others_.contains(id)) {
        Fail(fmt::format("object id {} is defined twice", id));
      } else {
        runs.push_back({id, ordinal, 1});
      }
    } else if (msg_.OrdinalOf(id) >= 0 || !msg_.others_.emplace(id, ordinal).second) {
      Fail(fmt::format("object id {} is defined twice", id));
    }
    return objects.emplace_back(kind, id, text);
  }

  // Counts stored values against the message-wide budget before they are stored.
  void Spend(std::size_t n) {
    if (n > valueBudget_ - valuesSpent_) Fail("the message holds more values than allowed");
    valuesSpent_ += n;
  }

  // Room for `n` values that never moves: large runs get a block of their own.
  NrbfValue* AllocateValues(std::size_t n) {
    if (n == 0) return nullptr;
    if (n > blockValues_ / 4) {
      msg_.valueBlocks_.push_back(std::make_unique<NrbfValue[]>(n));
      return msg_.valueBlocks_.back().get();
    }
    if (blockRoom_ < n) {
      msg_.valueBlocks_.push_back(std::make_unique<NrbfValue[]>(blockValues_));
      block_ = msg_.valueBlocks_.back().get();
      blockRoom_ = blockValues_;
    }
    NrbfValue* at = block_;
    block_ += n;
    blockRoom_ -= n;
    return at;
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

  // Class info (id, name, member names), then member types when the record has them; the layout
  // and the info its objects share are kept by the message.
  const NrbfClassInfo& ReadClassHeader(NrbfRecordType type, std::int32_t& id) {
    NrbfClassLayout& layout = msg_.layouts_.emplace_back();
    id = ReadInt32();
    layout.name = ReadString();
    const std::int32_t count = ReadCount("member count");
    // Every member name takes at least one byte, so a count beyond the rest of the message is a lie.
    if (static_cast<std::size_t>(count) > data_.size() - pos_) Fail("member count beyond the message");
    layout.members.resize(static_cast<std::size_t>(count));
    std::unordered_set<std::string_view> seen;
    for (auto& m : layout.members) {
      m.name = ReadString();
    }
    for (auto& m : layout.members) {
      if (!seen.insert(m.name).second) Fail(fmt::format("member \"{}\" is listed twice", m.name));
    }
    layout.hasTypes =
        type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::SystemClassWithMembersAndTypes;
    if (layout.hasTypes) {
      std::vector<NrbfBinaryType> types(layout.members.size());
      for (auto& t : types) t = ReadBinaryType();
      for (std::size_t i = 0; i < types.size(); ++i) layout.members[i].type = ReadTypeInfo(types[i]);
    }
    if (type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes) {
      layout.libraryId = ReadInt32();
      usedLibraries_.push_back(layout.libraryId);
    }
    NrbfClassInfo& info = msg_.classInfos_.emplace_back();
    info.layout = &layout;
    return info;
  }

  // Reads one object record whose type byte has been read; returns its id.
  std::int32_t ReadObject(NrbfRecordType type, int depth) {
    if (depth > limits_.maxDepth) Fail("objects are nested too deeply");
    switch (type) {
      case NrbfRecordType::BinaryObjectString: {
        const std::int32_t id = ReadInt32();
        const std::string& text = msg_.strings_.emplace_back(ReadString());
        NewObject(NrbfObject::Kind::String, id, text);
        return id;
      }
      case NrbfRecordType::ClassWithId: {
        const std::int32_t id = ReadInt32();
        const std::int32_t metadataId = ReadInt32();
        const NrbfObject* earlier = msg_.Find(metadataId);
        if (earlier == nullptr || earlier->kind != NrbfObject::Kind::Class)
          Fail(fmt::format("class record refers to unknown class record {}", metadataId));
        const NrbfClassInfo& info = *reinterpret_cast<const NrbfClassInfo*>(&earlier->text);
        ReadMembers(NewObject(NrbfObject::Kind::Class, id, info.text), *info.layout, depth);
        return id;
      }
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes: {
        std::int32_t id = 0;
        const NrbfClassInfo& info = ReadClassHeader(type, id);
        ReadMembers(NewObject(NrbfObject::Kind::Class, id, info.text), *info.layout, depth);
        return id;
      }
      case NrbfRecordType::BinaryArray: return ReadBinaryArray(depth);
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: {
        const std::int32_t id = ReadInt32();
        const std::int32_t length = ReadCount("array length");
        NrbfArrayInfo& info = msg_.arrayInfos_.emplace_back();
        info.lengths = {length};
        if (type == NrbfRecordType::ArraySinglePrimitive) {
          info.elementType = NrbfTypeInfo::Of(ReadPrimitiveType());
        } else {
          info.elementType.binaryType =
              type == NrbfRecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
        }
        ReadElements(NewObject(NrbfObject::Kind::Array, id, info.text), info, static_cast<std::size_t>(length), depth);
        return id;
      }
      default: Fail("not an object record");
    }
  }

  std::int32_t ReadBinaryArray(int depth) {
    const std::int32_t id = ReadInt32();
    const std::uint8_t shape = ReadByte();
    if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset))
      Fail(fmt::format("invalid array shape {}", shape));
    const auto arrayShape = static_cast<NrbfArrayShape>(shape);
    const std::int32_t rank = ReadInt32();
    if (rank < 1 || rank > 32) Fail(fmt::format("invalid array rank {}", rank));
    const bool single = arrayShape == NrbfArrayShape::Single || arrayShape == NrbfArrayShape::Jagged ||
                        arrayShape == NrbfArrayShape::SingleOffset || arrayShape == NrbfArrayShape::JaggedOffset;
    if (single && rank != 1) Fail("a single-dimension array with several dimensions");
    NrbfArrayInfo& info = msg_.arrayInfos_.emplace_back();
    std::size_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t n = ReadCount("array length");
      info.lengths.push_back(n);
      // Counted elements may be trailing nulls that are never stored, but the count itself must fit.
      if (n != 0 && total > kMaxElements / static_cast<std::size_t>(n))
        Fail("the array holds more values than allowed");
      total *= static_cast<std::size_t>(n);
    }
    if (arrayShape >= NrbfArrayShape::SingleOffset) {
      for (std::int32_t i = 0; i < rank; ++i) ReadInt32();  // Lower bounds do not change what is stored.
    }
    info.elementType = ReadTypeInfo(ReadBinaryType());
    NrbfObject& obj = NewObject(NrbfObject::Kind::Array, id, info.text);
    obj.shape = arrayShape;
    ReadElements(obj, info, total, depth);
    return id;
  }

  // The elements of an array. Null runs that end the array are only counted: the .NET formatter
  // pads every list's items to the list's capacity with them, so they cost neither budget nor
  // memory beyond their record. Nulls followed by a value are stored and counted like values.
  void ReadElements(NrbfObject& obj, const NrbfArrayInfo& info, std::size_t count, int depth) {
    NrbfValueList& list = obj.values;
    list.size_ = static_cast<std::uint32_t>(count);
    if (info.elementType.binaryType == NrbfBinaryType::Primitive) {
      Spend(count);
      NrbfValue* values = AllocateValues(count);
      for (std::size_t i = 0; i < count; ++i) values[i] = ReadPrimitive(info.elementType.primitive);
      list.data_ = values;
      list.stored_ = static_cast<std::uint32_t>(count);
      return;
    }
    // Gathered first (inline objects among the elements store their own values meanwhile), then
    // moved into one block of exactly their size. Elements take a byte or more each, so the rest of
    // the message bounds what is worth reserving.
    std::vector<NrbfValue> stored;
    stored.reserve(std::min(count, data_.size() - pos_));
    std::size_t pendingNulls = 0;
    std::size_t seen = 0;
    while (seen < count) {
      ValueRecord r = ReadValueRecord(depth);
      Spend(1);  // the record itself
      if (r.nullRun > 0) {
        if (static_cast<std::size_t>(r.nullRun) > count - seen) Fail("a null run passes the end of its array");
        pendingNulls += static_cast<std::size_t>(r.nullRun);
        seen += static_cast<std::size_t>(r.nullRun);
        continue;
      }
      if (pendingNulls > 0) {
        Spend(pendingNulls);
        stored.resize(stored.size() + pendingNulls);
        pendingNulls = 0;
      }
      stored.push_back(r.value);
      ++seen;
    }
    NrbfValue* values = AllocateValues(stored.size());
    std::copy(stored.begin(), stored.end(), values);
    list.data_ = values;
    list.stored_ = static_cast<std::uint32_t>(stored.size());
  }

  void ReadMembers(NrbfObject& obj, const NrbfClassLayout& layout, int depth) {
    const auto& members = layout.members;
    Spend(members.size());
    // The slots are taken before any inline member object takes its own.
    NrbfValue* values = AllocateValues(members.size());
    obj.values.data_ = values;
    obj.values.stored_ = obj.values.size_ = static_cast<std::uint32_t>(members.size());
    std::int32_t pendingNulls = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& m = members[i];
      const bool primitive = layout.hasTypes && m.type.binaryType == NrbfBinaryType::Primitive;
      if (pendingNulls > 0) {
        if (primitive) Fail("a null run covers a primitive member");
        --pendingNulls;
        continue;
      }
      if (primitive) {
        values[i] = ReadPrimitive(m.type.primitive);
        continue;
      }
      ValueRecord r = ReadValueRecord(depth);
      if (r.nullRun > 0) {
        pendingNulls = r.nullRun - 1;
      } else {
        values[i] = r.value;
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
  // Counts the references to each object on the way, so readers can tell shared objects.
  void CheckReferences() {
    for (const auto& obj : msg_.objects_) {
      for (std::size_t i = 0; i < obj.values.stored_; ++i) {
        const NrbfValue& v = obj.values.data_[i];
        if (!v.IsReference()) continue;
        const std::ptrdiff_t target = msg_.OrdinalOf(v.reference);
        if (target < 0) {
          throw FormatException(fmt::format("Invalid binary object message: object {} refers to missing object {}.",
                                            obj.id, v.reference));
        }
        std::uint8_t& refs = msg_.objects_[static_cast<std::size_t>(target)].references;
        if (refs < 2) ++refs;
      }
    }
    for (std::int32_t lib : usedLibraries_) {
      if (!msg_.libraries_.contains(lib)) {
        throw FormatException(fmt::format("Invalid binary object message: library {} is not defined.", lib));
      }
    }
    if (!msg_.objects_.empty() && msg_.OrdinalOf(msg_.rootId_) < 0) {
      throw FormatException(fmt::format("Invalid binary object message: the root object {} is missing.", msg_.rootId_));
    }
  }

  // Element counts, nulls included, are 32-bit in the format.
  static constexpr std::size_t kMaxElements = 0x7FFFFFFF;

  std::span<const std::uint8_t> data_;
  NrbfReaderLimits limits_;
  std::size_t pos_ = 0;
  std::size_t valuesSpent_ = 0;
  std::size_t valueBudget_ = 0;
  // Shared value blocks: about a twentieth of the message for small ones, and at most what fills
  // 48 pages with the allocator's header, so large messages waste nothing on block rounding.
  std::size_t blockValues_ = 0;
  NrbfValue* block_ = nullptr;
  std::size_t blockRoom_ = 0;
  NrbfMessage msg_;
  std::vector<std::int32_t> usedLibraries_;
};

NrbfMessage NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfReaderLimits& limits) {
  return NrbfParser(bytes, limits).Parse();
}

}  // namespace engine
