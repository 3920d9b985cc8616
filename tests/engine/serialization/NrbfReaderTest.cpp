/*
 * Feeds hand-built byte messages to NrbfReader::Read and checks the objects that come out, or that
 * a FormatException is thrown. Bytes chains the records together and its data goes to the reader;
 * the resulting message gives the root, finds objects by id and resolves values that refer to
 * other objects. Most messages are built without the production writer, so they can hold
 * arrangements it would not produce, and one test reads the writer's own output. The later tests
 * cover the limits on stored values and nesting, and messages that are cut short.
 */
#include "engine/serialization/NrbfReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/serialization/NrbfWriter.h"

namespace engine {
namespace {

using namespace nrbftest;

// A point class with typed members, followed by a second point that refers back to the first record.
Bytes TwoPointsWithClassWithId() {
  Bytes b;
  b.header(1).library(2, "Lib");
  // The array refers forward to objects 3 and 4, whose records come later, so references can be
  // resolved only once the records have been read.
  b.u8(ArraySingleObject).i32(1).i32(2).ref(3).ref(4);
  // The binary types of both members come first, then the extra type information, which only the
  // primitive X has, and last the library id.
  b.classInfo(ClassWithMembersAndTypes, 3, "Point", {"X", "Label"}).u8(BtPrimitive).u8(BtString).u8(PtSingle).i32(2);
  b.f32(1.5f).string(5, "first");
  // Object 4 takes its class name and member layout from record 3, so just its values follow.
  b.classWithId(4, 3).f32(-2.0f).ref(5);
  b.end();
  return b;
}

TEST(NrbfReader, ReadsClassesArraysStringsAndBackReferencedClassRecords) {
  const Bytes b = TwoPointsWithClassWithId();
  const NrbfMessage msg = NrbfReader::Read(b.data);
  const NrbfObject* root = msg.Root();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->kind, NrbfObject::Kind::Array);
  ASSERT_EQ(root->values.size(), 2u);
  const NrbfObject* first = msg.Resolve(root->values[0]);
  const NrbfObject* second = msg.Resolve(root->values[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->ClassName(), "Point");
  EXPECT_EQ(second->ClassName(), "Point");
  EXPECT_EQ(first->Member("X")->Single(), 1.5f);
  EXPECT_EQ(second->Member("X")->Single(), -2.0f);
  // The second point shares the first point's label string, which was written inline.
  EXPECT_EQ(msg.Resolve(*second->Member("Label"))->text, "first");
  // Both labels hold id 5: an inline string is kept as a reference, just like an explicit one.
  EXPECT_EQ(second->Member("Label")->reference, first->Member("Label")->reference);
  EXPECT_EQ(*msg.LibraryName(2), "Lib");
}

TEST(NrbfReader, ReadsUntypedClassMembersFromTypedPrimitiveRecords) {
  Bytes b;
  b.header(1).library(7, "Lib");
  // This record gives member names but no types, so each primitive value has to bring its own type
  // code.
  b.classInfo(ClassWithMembers, 1, "Pair", {"A", "B"}).i32(7);
  b.u8(PrimitiveTyped).u8(PtInt32).i32(-5).u8(PrimitiveTyped).u8(PtBoolean).u8(1);
  b.end();
  const NrbfMessage msg = NrbfReader::Read(b.data);
  EXPECT_EQ(msg.Root()->Member("A")->Int32(), -5);
  EXPECT_EQ(msg.Root()->Member("B")->Boolean(), true);
  // Reading a value as another primitive type gives an empty result, not a conversion.
  EXPECT_FALSE(msg.Root()->Member("A")->Single().has_value());
}

TEST(NrbfReader, ExpandsNullRunsInArraysAndClassMembers) {
  Bytes b;
  b.header(1);
  // The elements add up to 300: nulls at 0 to 9, the string at 10, nulls at 11 to 298 and a single
  // null at 299.
  b.u8(ArraySingleObject).i32(1).i32(300).u8(NullMultiple256).u8(10).string(2, "x").u8(NullMultiple).i32(288).null();
  b.classInfo(SystemClassWithMembersAndTypes, 3, "Three", {"A", "B", "C"}).u8(BtObject).u8(BtObject).u8(BtObject);
  // One run of 3 fills A, B and C together.
  b.u8(NullMultiple256).u8(3);
  b.end();
  const NrbfMessage msg = NrbfReader::Read(b.data);
  const NrbfObject* array = msg.Root();
  ASSERT_EQ(array->values.size(), 300u);
  EXPECT_TRUE(array->values[9].IsNull());
  EXPECT_EQ(msg.Resolve(array->values[10])->text, "x");
  EXPECT_TRUE(array->values[299].IsNull());
  const NrbfObject* three = msg.Find(3);
  ASSERT_NE(three, nullptr);
  EXPECT_TRUE(three->Member("C")->IsNull());
}

TEST(NrbfReader, ReadsWhatTheWriterWrites) {
  NrbfWriter w;
  NrbfClassLayout item{"Item", 2, true, {{"V", NrbfTypeInfo::Of(NrbfPrimitiveType::Single)}}};
  w.Header(1);
  w.Library(2, "Lib");
  w.ClassArray(1, 600, "Item", 2);
  w.Reference(3);
  w.Reference(4);
  // The runs cover a lone null, a length that fits in one byte and one that does not; with the two
  // references they make 2 + 1 + 200 + 397 = 600 elements.
  w.NullRun(1);
  w.NullRun(200);
  w.NullRun(397);
  w.ClassRecord(3, item);
  w.Single(0.25f);
  w.ClassRecord(4, item);
  w.Single(4.0f);
  w.End();
  const auto bytes = w.Take();
  const NrbfMessage msg = NrbfReader::Read(bytes);
  ASSERT_EQ(msg.Root()->values.size(), 600u);
  EXPECT_EQ(msg.Resolve(msg.Root()->values[1])->Member("V")->Single(), 4.0f);
  EXPECT_TRUE(msg.Root()->values[599].IsNull());
  // The second item referred back to the first class record instead of repeating it.
  EXPECT_EQ(bytes[bytes.size() - 1 - 4 - 9], 1);
}

TEST(NrbfReader, FindsObjectsWhateverOrderTheirIdsComeInAndRefusesEveryRepeat) {
  // The ids are neither sorted nor contiguous, and extra can put further records in just before
  // the end record.
  auto build = [](const std::function<void(Bytes&)>& extra) {
    Bytes b;
    b.header(10).u8(ArraySingleObject).i32(10).i32(4).ref(12).ref(11).ref(40).ref(2);
    b.string(12, "a").string(11, "b").string(40, "c").string(2, "d");
    extra(b);
    b.end();
    return b;
  };
  const Bytes ok = build([](Bytes&) {});
  const NrbfMessage msg = NrbfReader::Read(ok.data);
  // The array itself and its four strings.
  ASSERT_EQ(msg.ObjectCount(), 5u);
  const char* expected[] = {"a", "b", "c", "d"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(msg.Resolve(msg.Root()->values[i])->text, expected[i]);
  EXPECT_EQ(msg.Find(2)->id, 2);
  // The missing ids lie below, between and above the used ones, and -2 is a used one negated.
  for (std::int32_t missing : {1, 3, 13, 39, 41, -2}) EXPECT_EQ(msg.Find(missing), nullptr) << missing;

  // These are all five ids in the message, the root array's included.
  for (std::int32_t repeated : {2, 10, 11, 12, 40}) {
    const Bytes twice = build([repeated](Bytes& b) { b.string(repeated, "again"); });
    EXPECT_THROW(NrbfReader::Read(twice.data), FormatException) << repeated;
  }
}

TEST(NrbfReader, MessageWithoutObjectsHasNoRoot) {
  Bytes b;
  // Root id 0 with no objects is accepted and gives a null root; a nonzero root id that no record
  // defines is an error, as the "missing root" case below shows.
  b.header(0).end();
  EXPECT_EQ(NrbfReader::Read(b.data).Root(), nullptr);
}

// One bad message: build gets an empty buffer and writes everything, header included, and name is
// printed if the case fails.
struct MalformedCase {
  const char* name;
  std::function<void(Bytes&)> build;
};

// A complete, valid object that needs no library, so a case using it can be wrong elsewhere.
Bytes Point(std::int32_t id) {
  Bytes b;
  b.classInfo(SystemClassWithMembersAndTypes, id, "P", {"X"}).u8(BtPrimitive).u8(PtSingle).f32(1);
  return b;
}

TEST(NrbfReader, RejectsMalformedMessagesWithFormatErrors) {
  const std::vector<MalformedCase> cases = {
      {"empty input", [](Bytes&) {}},
      {"no header", [](Bytes& b) { b.append(Point(1)).end(); }},
      {"wrong version", [](Bytes& b) { b.u8(Header).i32(1).i32(-1).i32(2).i32(0).append(Point(1)).end(); }},
      {"no end record", [](Bytes& b) { b.header(1).append(Point(1)); }},
      {"bytes after the end", [](Bytes& b) { b.header(1).append(Point(1)).end().u8(0); }},
      {"reference at top level", [](Bytes& b) { b.header(1).ref(1).end(); }},
      {"method call record", [](Bytes& b) { b.header(1).u8(21).end(); }},
      {"unknown record type", [](Bytes& b) { b.header(1).u8(99).end(); }},
      {"duplicate object id", [](Bytes& b) { b.header(1).append(Point(1)).append(Point(1)).end(); }},
      {"object id 0", [](Bytes& b) { b.header(0).append(Point(0)).end(); }},
      {"duplicate library id", [](Bytes& b) { b.header(1).library(2, "a").library(2, "b").append(Point(1)).end(); }},
      {"missing root", [](Bytes& b) { b.header(9).append(Point(1)).end(); }},
      {"dangling reference", [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(1).ref(5).end(); }},
      {"reference to id 0", [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(1).ref(0).end(); }},
      {"undefined library", [](Bytes& b) { b.header(1).classInfo(ClassWithMembersAndTypes, 1, "P", {}).i32(4).end(); }},
      {"class id to unknown record", [](Bytes& b) { b.header(1).classWithId(1, 7).end(); }},
      {"class id to a string", [](Bytes& b) { b.header(1).string(2, "s").classWithId(1, 2).end(); }},
      {"negative member count", [](Bytes& b) { b.header(1).u8(SystemClassWithMembers).i32(1).str("P").i32(-1).end(); }},
      {"member count beyond the message",
       [](Bytes& b) { b.header(1).u8(SystemClassWithMembers).i32(1).str("P").i32(1 << 30).end(); }},
      {"duplicate member name",
       [](Bytes& b) {
         // Both values are supplied, so the repeated name is what is wrong here.
         b.header(1).classInfo(SystemClassWithMembers, 1, "P", {"A", "A"}).null().null().end();
       }},
      {"invalid binary type",
       [](Bytes& b) { b.header(1).classInfo(SystemClassWithMembersAndTypes, 1, "P", {"A"}).u8(9).end(); }},
      {"invalid primitive type",
       [](Bytes& b) { b.header(1).classInfo(SystemClassWithMembersAndTypes, 1, "P", {"A"}).u8(0).u8(4).end(); }},
      {"string primitive type",
       [](Bytes& b) { b.header(1).classInfo(SystemClassWithMembersAndTypes, 1, "P", {"A"}).u8(0).u8(18).end(); }},
      {"boolean that is 2",
       [](Bytes& b) {
         // A boolean byte must be 0 or 1.
         b.header(1).classInfo(SystemClassWithMembersAndTypes, 1, "P", {"A"}).u8(0).u8(PtBoolean).u8(2).end();
       }},
      {"null run over a primitive member",
       [](Bytes& b) {
         b.header(1)
             .classInfo(SystemClassWithMembersAndTypes, 1, "P", {"A", "B"})
             .u8(BtObject)
             .u8(BtPrimitive)
             .u8(PtInt32);
         // The run of 2 covers A, which may be null, and then reaches B, an Int32, which may not.
         b.u8(NullMultiple256).u8(2).end();
       }},
      {"null run past the last member",
       [](Bytes& b) { b.header(1).classInfo(SystemClassWithMembers, 1, "P", {"A"}).u8(NullMultiple256).u8(2).end(); }},
      {"null run past the array end",
       [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(3).u8(NullMultiple).i32(4).end(); }},
      {"empty null run",
       [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(3).u8(NullMultiple256).u8(0).end(); }},
      {"negative null run",
       [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(3).u8(NullMultiple).i32(-1).end(); }},
      {"negative array length", [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(-1).end(); }},
      {"array rank 0", [](Bytes& b) { b.header(1).u8(BinaryArray).i32(1).u8(0).i32(0).end(); }},
      {"single array of rank 2", [](Bytes& b) { b.header(1).u8(BinaryArray).i32(1).u8(0).i32(2).i32(1).i32(1).end(); }},
      {"invalid array shape", [](Bytes& b) { b.header(1).u8(BinaryArray).i32(1).u8(6).i32(1).i32(1).end(); }},
      {"string that is not UTF-8",
       [](Bytes& b) {
         // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte.
         b.header(1).u8(ObjectString).i32(1).raw({2, 0xC3, 0x28}).end();
       }},
      {"string longer than the message",
       [](Bytes& b) {
         // The prefix claims 16 bytes, and just 'a' and the end record are left.
         b.header(1).u8(ObjectString).i32(1).raw({0x10, 'a'}).end();
       }},
      {"string length of six bytes",
       [](Bytes& b) {
         // Each length byte carries 7 bits and its high bit says that another follows. Five bytes
         // are enough for 32 bits, so a sixth is refused.
         b.header(1).u8(ObjectString).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).end();
       }},
      {"string length above 2^31",
       [](Bytes& b) {
         // Five bytes are allowed, but these give 4 x 7 + 4 = 32 one bits, a length of 4294967295.
         b.header(1).u8(ObjectString).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).end();
       }},
      {"end record as a value", [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(1).end().end(); }},
      {"header as a value", [](Bytes& b) { b.header(1).u8(ArraySingleObject).i32(1).i32(1).header(1).end(); }},
  };
  for (const auto& c : cases) {
    Bytes b;
    c.build(b);
    EXPECT_THROW(NrbfReader::Read(b.data), FormatException) << c.name;
  }
}

TEST(NrbfReader, CountsNullRunsThatEndAnArrayWithoutStoringOrChargingThem) {
  // Ten bytes claim two billion elements, all null: the array reads with its full count, and nothing
  // is stored for them (the .NET formatter pads every list's items to its capacity like this).
  Bytes b;
  // The run is as long as the array, so it reaches the end and a count is enough to represent it.
  b.header(1).u8(ArraySingleObject).i32(1).i32(0x7FFFFFFF).u8(NullMultiple).i32(0x7FFFFFFF).end();
  const NrbfMessage msg = NrbfReader::Read(b.data);
  ASSERT_EQ(msg.Root()->values.size(), 0x7FFFFFFFu);
  EXPECT_TRUE(msg.Root()->values[0x7FFFFFFE].IsNull());

  // Many arrays ending in null runs cost only their records.
  Bytes many;
  many.header(1);
  for (int i = 1; i <= 5; ++i) many.u8(ArraySingleObject).i32(i).i32(1000).u8(NullMultiple).i32(1000);
  many.end();
  NrbfReaderLimits limits;
  // The five arrays hold 5000 nulls between them, far over this limit, and still read because
  // closing runs are not charged.
  limits.maxValues = 10;
  EXPECT_NO_THROW(NrbfReader::Read(many.data, limits));
}

TEST(NrbfReader, RefusesStoredNullRunsBeyondTheValueBudgetBeforeStoringThem) {
  // A null run followed by a value is stored, so it counts in full: five arrays of 1000 nulls and a
  // value each pass 4500 values together.
  Bytes many;
  many.header(1);
  for (int i = 1; i <= 5; ++i)
    many.u8(ArraySingleObject).i32(i).i32(1001).u8(NullMultiple).i32(1000).u8(PrimitiveTyped).u8(PtInt32).i32(i);
  many.end();
  NrbfReaderLimits limits;
  // Each array costs 1001 values: four make 4004, and the run in the fifth goes past 4500.
  limits.maxValues = 4500;
  EXPECT_THROW(NrbfReader::Read(many.data, limits), FormatException);
  // All five need 5 x 1001 = 5005 values, which fits.
  limits.maxValues = 5010;
  const NrbfMessage msg = NrbfReader::Read(many.data, limits);
  // Index 1000 is the place right after the nulls at 0 to 999, and array 3 holds its own number
  // there.
  EXPECT_EQ(msg.Find(3)->values[1000].Int32(), 3);

  // A huge stored run from a few bytes is refused by the default budget, which grows with the size.
  Bytes huge;
  // The run stops one short of the array's end and an Int32 follows, so it would have to be
  // stored.
  huge.header(1).u8(ArraySingleObject).i32(1).i32(0x7FFFFFFF).u8(NullMultiple).i32(0x7FFFFFFE);
  huge.u8(PrimitiveTyped).u8(PtInt32).i32(1).end();
  EXPECT_THROW(NrbfReader::Read(huge.data), FormatException);
  // A small message still gets a budget of 4194304 values; at 64 MiB the budget is one value per
  // byte.
  EXPECT_EQ(NrbfReaderLimits{}.ValueBudget(100), std::size_t{1} << 22);
  EXPECT_EQ(NrbfReaderLimits{}.ValueBudget(std::size_t{64} << 20), std::size_t{64} << 20);
}

TEST(NrbfReader, RefusesObjectsNestedBeyondTheDepthLimit) {
  // Arrays of one inline array each, nested deeper than the limit: refused, not a stack overflow.
  Bytes b;
  b.header(1);
  // The ids are distinct and the innermost array is closed by a null, so the depth is what makes
  // this message fail.
  const int depth = 100000;
  for (int i = 1; i <= depth; ++i) b.u8(ArraySingleObject).i32(i).i32(1);
  b.null().end();
  EXPECT_THROW(NrbfReader::Read(b.data), FormatException);
}

TEST(NrbfReader, RejectsEveryTruncationOfAValidMessage) {
  const Bytes b = TwoPointsWithClassWithId();
  // The whole message must read first, so that a failure below can be put down to the cut.
  ASSERT_NO_THROW(NrbfReader::Read(b.data));
  // The prefixes run from no bytes at all to the message without its final end record.
  for (std::size_t n = 0; n < b.data.size(); ++n) {
    std::vector<std::uint8_t> cut(b.data.begin(), b.data.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(NrbfReader::Read(cut), FormatException) << "prefix of " << n << " bytes";
  }
}

}  // namespace
}  // namespace engine
