#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialization/NrbfTypes.h"

namespace engine {

// One member value or array element of a read message: null, a primitive, or a reference to an
// object of the message (inline objects and strings are references too, to their own ids).
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  std::int32_t reference = 0;
  // The primitive's little-endian bytes as an unsigned number (a decimal keeps none).
  std::uint64_t bits = 0;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsReference() const { return kind == Kind::Reference; }
  // The value when it is a primitive of that type, otherwise nothing.
  std::optional<bool> Boolean() const;
  std::optional<std::int32_t> Int32() const;
  std::optional<float> Single() const;
  std::optional<double> Double() const;
};

// One object of a read message: a class instance, an array or a string.
struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  std::int32_t id = 0;
  // Class instances: the layout their record stated or referred back to.
  std::shared_ptr<const NrbfClassLayout> layout;
  // Strings: the text, checked to be UTF-8.
  std::string text;
  // Arrays: shape, lengths per dimension and element type.
  NrbfArrayShape shape = NrbfArrayShape::Single;
  std::vector<std::int32_t> lengths;
  NrbfTypeInfo elementType;
  // Member values in layout order, or array elements in order.
  std::vector<NrbfValue> values;

  // The class name of a class instance, empty for arrays and strings.
  const std::string& ClassName() const;
  // The value of the named member of a class instance, or null when it has no such member.
  const NrbfValue* Member(std::string_view name) const;
};

// A whole message as the reader found it: every object by id, the libraries and the root id.
// All references inside it resolve to an object of the message.
class NrbfMessage {
 public:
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

  std::int32_t rootId_ = 0;
  std::vector<NrbfObject> objects_;
  std::unordered_map<std::int32_t, std::size_t> index_;
  std::unordered_map<std::int32_t, std::string> libraries_;
};

}  // namespace engine
