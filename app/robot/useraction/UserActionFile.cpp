/*
 * Converts a UserAction to the bytes of one NRBF message and back. Writing checks the action
 * first; an encoder then emits the root record and works through a queue of the lists, arrays,
 * samples and vectors below it, giving each an id before its record is written. Reading parses the
 * bytes into a message, and a decoder walks down the same levels from the root, throwing at the
 * first mismatch. Both directions share one set of layouts, and the encoder passes values without
 * names, so its calls must follow the member order there. Landmark lists and vectors that are
 * shared stay shared through a round trip.
 */
#include "app/robot/useraction/UserActionFile.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <deque>
#include <unordered_map>

#include "engine/core/Exceptions.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/Utf8.h"

namespace quor {

using engine::FormatException;
using engine::NrbfBinaryType;
using engine::NrbfClassLayout;
using engine::NrbfMessage;
using engine::NrbfObject;
using engine::NrbfPrimitiveType;
using engine::NrbfTypeInfo;
using engine::NrbfValue;

namespace {

// The root and the library have fixed ids, and numbering of everything else starts at 3 so that no
// object can take either of them.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstFreeId = 3;

// Class names are compared exactly on reading and carry no namespace, so a changed name here makes
// existing files fail to load.
constexpr std::string_view kUserAction = "UserAction";
constexpr std::string_view kTimedLandmark = "TimedLandmark";
constexpr std::string_view kStrippedVector3 = "StrippedVector3";
constexpr std::string_view kRobotRotation = "RobotRotation";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// The index ties this table to kListGetters and kListSetters: entry 6, for example, is the right
// wrist in all three. All ten lists have the same type, so a swapped entry would raise no error
// and would store one joint's samples under another's name.
constexpr std::array<std::string_view, 10> kLandmarkListMembers = {
    "<RightHipLandmarks>k__BackingField",      "<LeftHipLandmarks>k__BackingField",
    "<RightShoulderLandmarks>k__BackingField", "<LeftShoulderLandmarks>k__BackingField",
    "<RightElbowLandmarks>k__BackingField",    "<LeftElbowLandmarks>k__BackingField",
    "<RightWristLandmarks>k__BackingField",    "<LeftWristLandmarks>k__BackingField",
    "<RightHipLandmarks2D>k__BackingField",    "<LeftHipLandmarks2D>k__BackingField",
};
// Member names are part of the file format: the decoder looks members up by these strings and
// refuses an object that lacks one.
constexpr std::string_view kId = "<Id>k__BackingField";
constexpr std::string_view kName = "<Name>k__BackingField";
constexpr std::string_view kStartTime = "<StartTime>k__BackingField";
constexpr std::string_view kEndTime = "<EndTime>k__BackingField";
constexpr std::string_view kDuration = "<Duration>k__BackingField";
constexpr std::string_view kMirrored = "<Mirrored>k__BackingField";
constexpr std::string_view kRotationList = "<RotationList>k__BackingField";
constexpr std::string_view kLandmark = "<Landmark>k__BackingField";
constexpr std::string_view kTime = "<Time>k__BackingField";

// The list accessors of UserAction in member order.
using ListGetter = const UserAction::LandmarkListPtr& (UserAction::*)() const;
using ListSetter = void (UserAction::*)(UserAction::LandmarkListPtr);
// The encoder writes the lists in this order straight after Mirrored, so it must match the order
// in which the layout adds them.
constexpr std::array<ListGetter, 10> kListGetters = {
    &UserAction::RightHipLandmarks,     &UserAction::LeftHipLandmarks,    &UserAction::RightShoulderLandmarks,
    &UserAction::LeftShoulderLandmarks, &UserAction::RightElbowLandmarks, &UserAction::LeftElbowLandmarks,
    &UserAction::RightWristLandmarks,   &UserAction::LeftWristLandmarks,  &UserAction::RightHipLandmarks2D,
    &UserAction::LeftHipLandmarks2D,
};
// Getter and setter share one name in UserAction; the element type of each table is what selects
// the right overload.
constexpr std::array<ListSetter, 10> kListSetters = {
    &UserAction::RightHipLandmarks,     &UserAction::LeftHipLandmarks,    &UserAction::RightShoulderLandmarks,
    &UserAction::LeftShoulderLandmarks, &UserAction::RightElbowLandmarks, &UserAction::LeftElbowLandmarks,
    &UserAction::RightWristLandmarks,   &UserAction::LeftWristLandmarks,  &UserAction::RightHipLandmarks2D,
    &UserAction::LeftHipLandmarks2D,
};

// The generic list class of the core library over one of our classes, named the way the format names
// generic types: the element type's assembly-qualified name in double brackets.
std::string ListClassName(std::string_view element) {
  // For RobotRotation, the text inside the double brackets is RobotRotation, a comma, a space and
  // LibraryName. On reading, IsListOf compares only the part before the first comma, so files that
  // name another library still match.
  return fmt::format("{}{}, {}]]", kListPrefix, element, UserActionFile::LibraryName);
}

// The class layouts our writer emits.
struct Layouts {
  NrbfClassLayout userAction;
  NrbfClassLayout landmarkList;
  NrbfClassLayout rotationList;
  NrbfClassLayout timedLandmark;
  NrbfClassLayout vector;
  NrbfClassLayout rotation;

  // Member order matters for writing only, since ExpectMembers accepts any order. Adding, removing
  // or reordering a member here needs the same change in the encoder's calls, and a changed set of
  // names also makes files written earlier unreadable.
  Layouts() {
    const auto single = NrbfTypeInfo::Of(NrbfPrimitiveType::Single);
    const auto int32 = NrbfTypeInfo::Of(NrbfPrimitiveType::Int32);
    const auto boolean = NrbfTypeInfo::Of(NrbfPrimitiveType::Boolean);

    // The action has 17 members: six plain values, ten landmark lists and the list of wheel moves.
    userAction = {std::string(kUserAction), kLibraryId, true, {}};
    auto& m = userAction.members;
    m.push_back({std::string(kId), NrbfTypeInfo::String()});
    m.push_back({std::string(kName), NrbfTypeInfo::String()});
    m.push_back({std::string(kStartTime), single});
    m.push_back({std::string(kEndTime), single});
    m.push_back({std::string(kDuration), single});
    m.push_back({std::string(kMirrored), boolean});
    for (auto name : kLandmarkListMembers) {
      m.push_back({std::string(name), NrbfTypeInfo::SystemClass(ListClassName(kTimedLandmark))});
    }
    m.push_back({std::string(kRotationList), NrbfTypeInfo::SystemClass(ListClassName(kRobotRotation))});

    auto list = [&](std::string_view element) {
      // The list class belongs to the core library, so it carries library id 0 instead of
      // kLibraryId, while its items array is typed as an array of one of the app's own classes.
      NrbfClassLayout l{ListClassName(element), 0, true, {}};
      l.members.push_back({"_items", NrbfTypeInfo::Class(std::string(element) + "[]", kLibraryId)});
      l.members.push_back({"_size", int32});
      l.members.push_back({"_version", int32});
      return l;
    };
    landmarkList = list(kTimedLandmark);
    rotationList = list(kRobotRotation);

    timedLandmark = {std::string(kTimedLandmark), kLibraryId, true, {}};
    timedLandmark.members.push_back(
        {std::string(kLandmark), NrbfTypeInfo::Class(std::string(kStrippedVector3), kLibraryId)});
    timedLandmark.members.push_back({std::string(kTime), single});

    vector = {std::string(kStrippedVector3), kLibraryId, true, {{"X", single}, {"Y", single}, {"Z", single}}};
    rotation = {std::string(kRobotRotation),
                kLibraryId,
                true,
                {{"TimeStampBegin", single}, {"TimeStampEnd", single}, {"Direction", single}, {"Rotation", boolean}}};
  }
};

const Layouts& OurLayouts() {
  // Built on first use and then shared by every encoder and decoder; the language makes this
  // initialization happen once even when threads race for it.
  static const Layouts layouts;
  return layouts;
}

// ---- Writing --------------------------------------------------------------------------------

// Writes the graph breadth first: every object is written once, after the object that first refers to
// it, and shared objects (lists, vectors) keep one id.
class Encoder {
 public:
  // Ids are handed out in the order objects are met. With a name and eleven distinct lists, the
  // strings get 3 and 4, the lists 5 to 15, their arrays 16 to 26, and the first sample 27. The
  // counter and the id map are not reset, so an encoder serves for one message.
  std::vector<std::uint8_t> Run(const UserAction& action) {
    const Layouts& layouts = OurLayouts();
    w_.Header(kRootId);
    w_.Library(kLibraryId, UserActionFile::LibraryName);
    w_.ClassRecord(kRootId, layouts.userAction);
    w_.String(nextId_++, action.Id());
    if (action.Name()) {
      w_.String(nextId_++, *action.Name());
    } else {
      // A missing name is stored as null, not as an empty string, and takes no id; the first list
      // then gets id 4.
      w_.Null();
    }
    w_.Single(action.StartTime());
    w_.Single(action.EndTime());
    w_.Single(action.Duration());
    w_.Boolean(action.Mirrored());
    // A list that several members point to is queued once, and each of those members writes the
    // same id.
    for (auto get : kListGetters) RefOrNull((action.*get)().get(), Pending::LandmarkList);
    RefOrNull(action.RotationList().get(), Pending::RotationList);

    while (!queue_.empty()) {
      // The entry is copied because it is removed from the queue before WritePending adds further
      // entries. The loop ends because each kind queues only kinds further down: list, array,
      // sample, vector.
      const Pending p = queue_.front();
      queue_.pop_front();
      WritePending(p, layouts);
    }
    // The end mark may come only once the queue is empty, because until then some written
    // reference still lacks its record.
    w_.End();
    return w_.Take();
  }

 private:
  // The kind decides which type the untyped pointer is cast back to, so the two must be queued as
  // a matching pair. The pointers borrow from the action, which must stay alive and unchanged
  // until Run returns.
  struct Pending {
    enum Kind { LandmarkList, RotationList, LandmarkArray, RotationArray, Landmark, Vector, Rotation };
    Kind kind;
    const void* object;
    std::int32_t id;
  };

  // The id of a shared object, queuing it the first time it is met.
  std::int32_t IdFor(const void* object, Pending::Kind kind) {
    // The address is the identity: equal vectors at different addresses become two records, while
    // one vector held by two samples becomes one. The 0 is a placeholder that is replaced before
    // anyone can read it.
    auto [it, fresh] = ids_.try_emplace(object, 0);
    if (fresh) {
      it->second = nextId_++;
      queue_.push_back({kind, object, it->second});
    }
    return it->second;
  }

  // An object that only one place refers to gets an id of its own.
  std::int32_t NewId(const void* object, Pending::Kind kind) {
    // This bypasses the id map on purpose. A list's array is queued with the address of the list
    // itself, so looking it up there would return the list's own id and the list would refer to
    // itself.
    const std::int32_t id = nextId_++;
    queue_.push_back({kind, object, id});
    return id;
  }

  // Null and empty lists stay distinct: null is written as a null member, an empty list as a
  // record with an array of length 0.
  void RefOrNull(const void* list, Pending::Kind kind) {
    if (list == nullptr) {
      w_.Null();
    } else {
      w_.Reference(IdFor(list, kind));
    }
  }

  void WritePending(const Pending& p, const Layouts& layouts) {
    switch (p.kind) {
      case Pending::LandmarkList: {
        const auto& list = *static_cast<const TimedLandmarkList*>(p.object);
        w_.ClassRecord(p.id, layouts.landmarkList);
        w_.Reference(NewId(&list, Pending::LandmarkArray));
        // The stored count equals the array length because no spare slots are written. The cast
        // cannot overflow, since CheckWritable has limited the size to 0x7FFFFFFF.
        w_.Int32(static_cast<std::int32_t>(list.size()));
        w_.Int32(0);  // The list's modification counter, which readers ignore.
        break;
      }
      case Pending::RotationList: {
        const auto& list = *static_cast<const RobotRotationList*>(p.object);
        w_.ClassRecord(p.id, layouts.rotationList);
        w_.Reference(NewId(&list, Pending::RotationArray));
        w_.Int32(static_cast<std::int32_t>(list.size()));
        w_.Int32(0);
        break;
      }
      case Pending::LandmarkArray: {
        const auto& list = *static_cast<const TimedLandmarkList*>(p.object);
        w_.ClassArray(p.id, static_cast<std::int32_t>(list.size()), kTimedLandmark, kLibraryId);
        // Samples are elements held inside the list, so each has an address of its own and needs
        // no lookup. The queued pointer goes into the list's storage and would dangle if the list
        // grew before the record is written.
        for (const auto& sample : list) w_.Reference(NewId(&sample, Pending::Landmark));
        break;
      }
      case Pending::RotationArray: {
        const auto& list = *static_cast<const RobotRotationList*>(p.object);
        w_.ClassArray(p.id, static_cast<std::int32_t>(list.size()), kRobotRotation, kLibraryId);
        for (const auto& r : list) w_.Reference(NewId(&r, Pending::Rotation));
        break;
      }
      case Pending::Landmark: {
        const auto& sample = *static_cast<const TimedLandmark*>(p.object);
        w_.ClassRecord(p.id, layouts.timedLandmark);
        // Unlike samples, vectors are held by pointer and may be shared, so their id comes from
        // the map. A null pointer here would be dereferenced when its turn comes; CheckWritable
        // refuses such samples beforehand.
        w_.Reference(IdFor(sample.Landmark().get(), Pending::Vector));
        w_.Single(sample.Time());
        break;
      }
      case Pending::Vector: {
        const auto& v = *static_cast<const StrippedVector3*>(p.object);
        w_.ClassRecord(p.id, layouts.vector);
        w_.Single(v.X);
        w_.Single(v.Y);
        w_.Single(v.Z);
        break;
      }
      case Pending::Rotation: {
        const auto& r = *static_cast<const RobotRotation*>(p.object);
        // The four values follow the order of the rotation layout: begin, end, direction, then the
        // flag.
        w_.ClassRecord(p.id, layouts.rotation);
        w_.Single(r.TimeStampBegin);
        w_.Single(r.TimeStampEnd);
        w_.Single(r.Direction);
        w_.Boolean(r.Rotation);
        break;
      }
    }
  }

  engine::NrbfWriter w_;
  std::int32_t nextId_ = kFirstFreeId;
  // Ids of lists and vectors by address; arrays, samples and wheel moves are not entered.
  std::unordered_map<const void*, std::int32_t> ids_;
  std::deque<Pending> queue_;
};

// Establishes what the encoder relies on without testing: valid text, counts that fit 32 bits and
// a vector in each sample. Null lists pass, since they can be written.
void CheckWritable(const UserAction& action) {
  if (!engine::IsValidUtf8(action.Id())) throw engine::ArgumentException("The user action's id is not valid UTF-8.");
  if (action.Name() && !engine::IsValidUtf8(*action.Name())) {
    throw engine::ArgumentException("The user action's name is not valid UTF-8.");
  }
  // Counts are stored as 32-bit numbers.
  constexpr std::size_t kMaxCount = 0x7FFFFFFF;
  if (action.RotationList() && action.RotationList()->size() > kMaxCount) {
    throw engine::ArgumentException("The user action has too many wheel moves to store.");
  }
  for (auto get : kListGetters) {
    if (const auto& list = (action.*get)()) {
      if (list->size() > kMaxCount)
        throw engine::ArgumentException("A landmark list of the user action is too long to store.");
      for (const auto& sample : *list) {
        if (!sample.Landmark()) throw engine::ArgumentException("A landmark sample of the user action has no vector.");
      }
    }
  }
}

// ---- Reading --------------------------------------------------------------------------------

[[noreturn]] void Bad(const std::string& what) {
  // Because this never returns, callers may use a pointer or optional right after the check that
  // calls it.
  throw FormatException(fmt::format("Invalid user action file: {}.", what));
}

// Walks the message from its root, checking each object's class, members and values against the
// layout above. Every step goes from a class to a strictly smaller one (action, list, array, sample,
// vector), so a reference cycle can only end in a class mismatch.
class Decoder {
 public:
  // Only a reference is kept, so the message must outlive the decoder.
  explicit Decoder(const NrbfMessage& msg) : msg_(msg) {}

  UserAction Run() {
    const NrbfObject* root = msg_.Root();
    if (root == nullptr) throw FormatException("UserAction was null");
    if (root->kind != NrbfObject::Kind::Class || root->ClassName() != kUserAction) {
      throw FormatException(
          fmt::format("Type mismatch: the file holds {} where a UserAction was expected.", Describe(*root)));
    }
    // Must come before any member is read, because Value dereferences the lookup result without a
    // test.
    ExpectMembers(*root, OurLayouts().userAction);

    UserAction action;
    const NrbfObject* id = StringObject(*root, kId);
    // The id is required, whereas a null name just leaves the action without one.
    if (id == nullptr) Bad("the user action has no id");
    action.Id(id->text);
    if (const NrbfObject* name = StringObject(*root, kName)) action.Name(name->text);
    action.StartTime(Single(*root, kStartTime));
    action.EndTime(Single(*root, kEndTime));
    // Duration comes from its own stored value; it is not compared with the two bounds.
    action.Duration(Single(*root, kDuration));
    action.Mirrored(Boolean(*root, kMirrored));
    for (std::size_t i = 0; i < kLandmarkListMembers.size(); ++i) {
      (action.*kListSetters[i])(LandmarkList(Value(*root, kLandmarkListMembers[i])));
    }
    action.RotationList(RotationList(Value(*root, kRotationList)));
    return action;
  }

 private:
  static std::string Describe(const NrbfObject& obj) {
    switch (obj.kind) {
      case NrbfObject::Kind::Class: return fmt::format("an object of class \"{}\"", obj.ClassName());
      case NrbfObject::Kind::Array: return "an array";
      case NrbfObject::Kind::String: return "a string";
    }
    return "an object";
  }

  // The object has exactly the members of the expected layout (in any order).
  static void ExpectMembers(const NrbfObject& obj, const NrbfClassLayout& expected) {
    // Callers must have established that the object is a class instance. Equal counts together
    // with the presence of each expected name leave no room for an extra member. Only names are
    // checked here; value types are checked when a member is read.
    const auto& members = obj.Layout()->members;
    if (members.size() != expected.members.size()) {
      Bad(fmt::format("class \"{}\" has {} members instead of {}", obj.ClassName(), members.size(),
                      expected.members.size()));
    }
    for (const auto& m : expected.members) {
      if (obj.Member(m.name) == nullptr) Bad(fmt::format("class \"{}\" lacks member \"{}\"", obj.ClassName(), m.name));
    }
  }

  // Valid only after ExpectMembers has accepted the object for a layout that contains this member.
  static const NrbfValue& Value(const NrbfObject& obj, std::string_view member) { return *obj.Member(member); }

  static float Single(const NrbfObject& obj, std::string_view member) {
    auto v = Value(obj, member).Single();
    if (!v) Bad(fmt::format("member \"{}\" of \"{}\" is not a Single", member, obj.ClassName()));
    return *v;
  }

  static bool Boolean(const NrbfObject& obj, std::string_view member) {
    auto v = Value(obj, member).Boolean();
    if (!v) Bad(fmt::format("member \"{}\" of \"{}\" is not a Boolean", member, obj.ClassName()));
    return *v;
  }

  static std::int32_t Int32(const NrbfObject& obj, std::string_view member) {
    auto v = Value(obj, member).Int32();
    if (!v) Bad(fmt::format("member \"{}\" of \"{}\" is not an Int32", member, obj.ClassName()));
    return *v;
  }

  // The string a member refers to, or null when the member is null.
  const NrbfObject* StringObject(const NrbfObject& obj, std::string_view member) const {
    const NrbfValue& v = Value(obj, member);
    // Null is a legal answer, but a reference that leads to no object, or to something other than
    // a string, is an error and not treated as null.
    if (v.IsNull()) return nullptr;
    const NrbfObject* s = msg_.Resolve(v);
    if (s == nullptr || s->kind != NrbfObject::Kind::String) Bad(fmt::format("member \"{}\" is not a string", member));
    return s;
  }

  // The class instance a value refers to; null values are refused here.
  const NrbfObject& ClassObject(const NrbfValue& v, std::string_view className, const char* what) const {
    const NrbfObject* obj = msg_.Resolve(v);
    if (obj == nullptr) Bad(fmt::format("{} is missing", what));
    if (obj->kind != NrbfObject::Kind::Class || obj->ClassName() != className) {
      Bad(fmt::format("{} is {} instead of a {}", what, Describe(*obj), className));
    }
    return *obj;
  }

  // Whether a class name is the core library's generic list of the element class, whatever library
  // the element's name carries.
  static bool IsListOf(std::string_view className, std::string_view element) {
    // The prefix ends in opening brackets and the suffix is closing ones, so they cannot overlap
    // and the length computed below cannot wrap around.
    if (!className.starts_with(kListPrefix) || !className.ends_with("]]")) return false;
    std::string_view arg = className.substr(kListPrefix.size(), className.size() - kListPrefix.size() - 2);
    const auto comma = arg.find(',');
    // For an argument such as "TimedLandmark, Quor" the comma is at 13 and the type is the first
    // 13 characters. Without a comma the whole argument is taken as the type.
    std::string_view type = arg.substr(0, comma);
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    // Refusing any bracket in the argument keeps out nested generic types and arrays.
    return type == element && arg.find_first_of("[]") == std::string_view::npos;
  }

  // The list object behind a member: its items array and its count, checked against each other.
  std::pair<const NrbfObject*, std::size_t> ListItems(const NrbfObject& list, std::string_view element,
                                                      const NrbfClassLayout& layout) const {
    // The class name is tested first, which lets ExpectMembers rely on the list's shape. Of the
    // list's three members, the modification counter has to exist but its value is not read.
    if (!IsListOf(list.ClassName(), element)) Bad(fmt::format("{} is not a list of {}", Describe(list), element));
    ExpectMembers(list, layout);
    const NrbfObject* items = msg_.Resolve(Value(list, "_items"));
    if (items == nullptr) Bad(fmt::format("a list of {} has no items array", element));
    const engine::NrbfArrayInfo* array = items->Array();
    // Only a one-dimensional array declared with exactly the element class is accepted; the
    // elements themselves are checked later, one by one.
    if (array == nullptr || array->lengths.size() != 1 || array->elementType.binaryType != NrbfBinaryType::Class ||
        array->elementType.className != element) {
      Bad(fmt::format("the items of a list of {} are not an array of {}", element, element));
    }
    const std::int32_t size = Int32(list, "_size");
    // The array may be longer than the count, as a list can have spare capacity: 5 items in an
    // array of 8 is accepted and the last 3 slots are never looked at. A larger count is refused,
    // which also keeps the callers from reserving memory or indexing beyond the values present.
    if (size < 0 || static_cast<std::size_t>(size) > items->values.size()) {
      Bad(fmt::format("a list of {} counts {} items in an array of {}", element, size, items->values.size()));
    }
    return {items, static_cast<std::size_t>(size)};
  }

  UserAction::LandmarkListPtr LandmarkList(const NrbfValue& v) {
    if (v.IsNull()) return nullptr;
    // The reference number is the key of the map below, so a value that is not a reference has
    // nothing to be remembered by.
    if (!v.IsReference()) Bad("a landmark list member is not a reference");
    // A list met before is returned as the same object, so members that shared it in the file
    // share it in the action and a later write stores it once.
    if (auto it = landmarkLists_.find(v.reference); it != landmarkLists_.end()) return it->second;

    const NrbfObject& list = *ResolveAny(v, "a landmark list");
    auto [items, size] = ListItems(list, kTimedLandmark, OurLayouts().landmarkList);
    auto result = std::make_shared<TimedLandmarkList>();
    result->reserve(size);
    // The list's own vectors live in one block that each sample's pointer shares, instead of one
    // allocation each; vectors the message shares between samples stay objects of their own.
    std::shared_ptr<StrippedVector3[]> block = std::make_shared<StrippedVector3[]>(size);
    for (std::size_t i = 0; i < size; ++i) {
      const NrbfObject& sample = ClassObject(items->values[i], kTimedLandmark, "a landmark sample");
      // Members are checked for each sample, because samples of one list may be separate records
      // with different layouts.
      ExpectMembers(sample, OurLayouts().timedLandmark);
      result->emplace_back(Vector(Value(sample, kLandmark), sample.references > 1, block, i), Single(sample, kTime));
    }
    landmarkLists_.emplace(v.reference, result);
    return result;
  }

  UserAction::RotationListPtr RotationList(const NrbfValue& v) {
    if (v.IsNull()) return nullptr;
    // No map of lists is needed here, since only one member of the action holds wheel moves.
    if (!v.IsReference()) Bad("the rotation list member is not a reference");
    const NrbfObject& list = *ResolveAny(v, "the rotation list");
    auto [items, size] = ListItems(list, kRobotRotation, OurLayouts().rotationList);
    auto result = std::make_shared<RobotRotationList>();
    result->reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      const NrbfObject& r = ClassObject(items->values[i], kRobotRotation, "a wheel move");
      ExpectMembers(r, OurLayouts().rotation);
      result->emplace_back(Single(r, "TimeStampBegin"), Single(r, "TimeStampEnd"), Single(r, "Direction"),
                           Boolean(r, "Rotation"));
    }
    return result;
  }

  // The vector a sample refers to: slot `i` of the list's block, or a shared object when the
  // message refers to that vector (or to the sample, which may then be met again) more than once.
  std::shared_ptr<StrippedVector3> Vector(const NrbfValue& v, bool sampleShared,
                                          const std::shared_ptr<StrippedVector3[]>& block, std::size_t i) {
    if (v.IsReference()) {
      // Only vectors that took the shared path below are in the map, so a hit means this sample
      // must point to the same object as an earlier one.
      if (auto it = vectors_.find(v.reference); it != vectors_.end()) return it->second;
    }
    const NrbfObject& obj = ClassObject(v, kStrippedVector3, "a sample's vector");
    ExpectMembers(obj, OurLayouts().vector);
    const StrippedVector3 read(Single(obj, "X"), Single(obj, "Y"), Single(obj, "Z"));
    // A sample referred to twice reaches its vector twice even if the vector itself has one
    // reference. Without the second condition, each visit would fill a separate slot and the two
    // copies would no longer be one object.
    if (obj.references < 2 && !sampleShared) {
      StrippedVector3* slot = block.get() + i;
      *slot = read;
      // The pointer addresses one slot but shares ownership of the block, so holding a single
      // vector keeps the vectors of the entire list in memory.
      return std::shared_ptr<StrippedVector3>(block, slot);
    }
    auto shared = std::make_shared<StrippedVector3>(read);
    vectors_.emplace(v.reference, shared);
    return shared;
  }

  const NrbfObject* ResolveAny(const NrbfValue& v, const char* what) const {
    const NrbfObject* obj = msg_.Resolve(v);
    if (obj == nullptr) Bad(fmt::format("{} is missing", what));
    // Checks only that the object is a class instance. The class name is left to ListItems,
    // because a list's name varies with the library it mentions.
    if (obj->kind != NrbfObject::Kind::Class) Bad(fmt::format("{} is {}", what, Describe(*obj)));
    return obj;
  }

  const NrbfMessage& msg_;
  // Objects the message shares keep one C++ object, as they were one object when written.
  std::unordered_map<std::int32_t, UserAction::LandmarkListPtr> landmarkLists_;
  // Keyed by the message's reference number; vectors placed in a list's block are not recorded.
  std::unordered_map<std::int32_t, std::shared_ptr<StrippedVector3>> vectors_;
};

}  // namespace

std::vector<std::uint8_t> UserActionFile::Write(const UserAction& action) {
  // Must run before the encoder, which dereferences vectors and narrows counts without checks of
  // its own.
  CheckWritable(action);
  std::vector<std::uint8_t> bytes = Encoder().Run(action);
  // The length is known only once the whole message has been built in memory. A message of exactly
  // MaxBytes, 67108864 bytes, is still accepted, and Read uses the same limit.
  if (bytes.size() > MaxBytes) {
    throw engine::ArgumentException(
        fmt::format("The user action is too long to store: its file would take {} bytes, more than the {} allowed.",
                    bytes.size(), MaxBytes));
  }
  return bytes;
}

UserAction UserActionFile::Read(std::span<const std::uint8_t> bytes) {
  // Tested before parsing, so an oversized input is refused without building any objects from it.
  if (bytes.size() > MaxBytes) {
    throw FormatException(fmt::format("Invalid user action file: it is {} bytes long, more than the {} allowed.",
                                      bytes.size(), MaxBytes));
  }
  // The parsed message stays in scope until Run has returned, as the decoder reads from it
  // throughout.
  const NrbfMessage msg = engine::NrbfReader::Read(bytes);
  return Decoder(msg).Run();
}

}  // namespace quor
