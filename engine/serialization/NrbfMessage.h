#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/serialization/NrbfTypes.h"

namespace engine {

// Values and objects are small and packed: a message of millions of samples keeps all of them at
// once, and the reader's peak memory stays a small multiple of the file's size.
#pragma pack(push, 4)

// One member value or array element of a read message: null, a primitive, or a reference to an
// object of the message (inline objects and strings are references too, to their own ids).
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  union {
    // References: the id of the object referred to.
    std::int32_t reference = 0;
    // Primitives: the little-endian bytes as an unsigned number (a decimal keeps none).
    std::uint64_t bits;
  };

  bool IsNull() const { return kind == Kind::Null; }
  bool IsReference() const { return kind == Kind::Reference; }
  // The value when it is a primitive of that type, otherwise nothing.
  std::optional<bool> Boolean() const;
  std::optional<std::int32_t> Int32() const;
  std::optional<float> Single() const;
  std::optional<double> Double() const;
};

// The member values or elements of one object, in order. An array's trailing nulls (the padding of
// a list's items up to its capacity) are counted but not stored.
class NrbfValueList {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const NrbfValue& operator[](std::size_t i) const { return i < stored_ ? data_[i] : Null(); }

  class Iterator {
   public:
    using value_type = NrbfValue;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const NrbfValueList* list, std::size_t i) : list_(list), i_(i) {}
    const NrbfValue& operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++i_;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

   private:
    const NrbfValueList* list_ = nullptr;
    std::size_t i_ = 0;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size_}; }

 private:
  friend class NrbfParser;
  static const NrbfValue& Null();

  const NrbfValue* data_ = nullptr;
  std::uint32_t stored_ = 0;
  std::uint32_t size_ = 0;
};

#pragma pack(pop)

// What an array object knows besides its elements. The text comes first and is always empty: an
// array's `text` refers to it (see NrbfObject).
struct NrbfArrayInfo {
  std::string text;
  std::vector<std::int32_t> lengths;
  NrbfTypeInfo elementType;
};

// What every object of one class record shares; its `text` is empty like an array's.
struct NrbfClassInfo {
  std::string text;
  const NrbfClassLayout* layout = nullptr;
};

// One object of a read message: a class instance, an array or a string.
struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };

  NrbfObject(Kind k, std::int32_t objectId, const std::string& objectText) : kind(k), id(objectId), text(objectText) {}

  Kind kind = Kind::Class;
  // Arrays: the shape their record stated.
  NrbfArrayShape shape = NrbfArrayShape::Single;
  // How many values of the message refer to this object: 0, 1, or 2 for two or more.
  std::uint8_t references = 0;
  std::int32_t id = 0;
  // Member values in layout order, or array elements in order.
  NrbfValueList values;
  // Strings: the text, checked to be UTF-8; empty for class instances and arrays. For those it is
  // the first member of their NrbfClassInfo or NrbfArrayInfo, which is how Layout() and Array() find
  // them without a pointer of their own.
  const std::string& text;

  // Class instances: the layout their record stated or referred back to; null for other kinds.
  const NrbfClassLayout* Layout() const;
  // Arrays: lengths per dimension and element type; null for other kinds.
  const NrbfArrayInfo* Array() const;
  // The class name of a class instance, empty for arrays and strings.
  const std::string& ClassName() const;
  // The value of the named member of a class instance, or null when it has no such member.
  const NrbfValue* Member(std::string_view name) const;
};

// A whole message as the reader found it: every object by id, the libraries and the root id.
// All references inside it resolve to an object of the message.
class NrbfMessage {
 public:
  NrbfMessage();
  NrbfMessage(NrbfMessage&&) noexcept;
  NrbfMessage& operator=(NrbfMessage&&) noexcept;
  ~NrbfMessage();

  // The root id the header names.
  std::int32_t RootId() const { return rootId_; }
  // The root object, or null when the message holds no object.
  const NrbfObject* Root() const { return Find(rootId_); }
  // The object with this id, or null.
  const NrbfObject* Find(std::int32_t id) const;
  // The object a value refers to, or null for a null or primitive value.
  const NrbfObject* Resolve(const NrbfValue& value) const;
  // The name of the library record with this id, or null.
  const std::string* LibraryName(std::int32_t id) const;
  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class NrbfParser;

  // The ordinal of the object with this id, or -1.
  std::ptrdiff_t OrdinalOf(std::int32_t id) const;

  std::int32_t rootId_ = 0;
  // A stretch of objects whose ids count up by one from `firstId`, at consecutive ordinals.
  struct IdRun {
    std::int32_t firstId;
    std::uint32_t firstOrdinal;
    std::uint32_t count;
  };

  // Objects in the order their records began. Both the app's writer and the .NET formatter number
  // nearly all objects upwards in that order, so ids are kept as runs (found by a binary search),
  // and only the few ids that come out of order (strings written inline) go into `others_`.
  std::deque<NrbfObject> objects_;
  std::vector<IdRun> runs_;
  std::unordered_map<std::int32_t, std::uint32_t> others_;
  // Value storage in large blocks, so values never move and no block is ever copied.
  std::vector<std::unique_ptr<NrbfValue[]>> valueBlocks_;
  std::deque<std::string> strings_;
  std::deque<NrbfClassLayout> layouts_;
  std::deque<NrbfClassInfo> classInfos_;
  std::deque<NrbfArrayInfo> arrayInfos_;
  std::unordered_map<std::int32_t, std::string> libraries_;
};

static_assert(std::is_standard_layout_v<NrbfClassInfo> && std::is_standard_layout_v<NrbfArrayInfo>,
              "NrbfObject finds these from their first member");

}  // namespace engine
