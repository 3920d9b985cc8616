/*
 * Checks the reading and writing of a user action as a .NET binary formatter message. Round trips
 * compare an action with what comes back from its own bytes, including which lists and vectors are
 * shared. Other tests build messages record by record with `Bytes`, to pin the writer's exact
 * output and to feed the reader layouts the writer doesn't produce. The record helpers write a
 * class header and in most cases leave the member values to the caller, so the order of calls is
 * the order of the stream. Malformed input starts from one valid message assembled by `Parts`, of
 * which each case changes a piece.
 */
#include "app/robot/useraction/UserActionFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/serialization/NrbfBytes.h"

namespace quor {
namespace {

using nrbftest::Bytes;
using namespace nrbftest;

const std::string kLib(UserActionFile::LibraryName);

// Gives the full generic class name, as in List`1[[TimedLandmark, library]]. The library is part
// of the name, so a message that uses another library must pass it here too.
std::string ListName(const std::string& element, const std::string& lib = kLib) {
  return "System.Collections.Generic.List`1[[" + element + ", " + lib + "]]";
}

// An action with distinct values in every sample of every list, the second sample of each list sharing
// the first one's vector, one absent list and one empty list.
UserAction FullAction(int samples) {
  // The name mixes non-ASCII letters, quotes and a backslash, so that an encoding or escaping slip
  // shows up in the round trip.
  UserAction action(std::string("Ünïcødé \"wave\" \\ ok"), 0.25f, 1.5f);
  action.Mirrored(true);
  action.Duration(1.25f);
  using Setter = void (UserAction::*)(UserAction::LandmarkListPtr);
  // The two elbow setters are left out on purpose: the right elbow gets an empty list further down
  // and the left one stays null, so both states pass through the file.
  const Setter setters[] = {&UserAction::RightHipLandmarks,      &UserAction::LeftHipLandmarks,
                            &UserAction::RightShoulderLandmarks, &UserAction::LeftShoulderLandmarks,
                            &UserAction::RightWristLandmarks,    &UserAction::LeftWristLandmarks,
                            &UserAction::RightHipLandmarks2D,    &UserAction::LeftHipLandmarks2D};
  // Runs on across the lists instead of restarting, so that lists swapped by mistake compare
  // unequal. With 30 samples the first list begins at X = 0 and the second at X = 30.
  float v = 0;
  for (auto set : setters) {
    auto list = std::make_shared<TimedLandmarkList>();
    for (int i = 0; i < samples; ++i) {
      if (i == 1) {
        // Takes the first sample's vector with a new time, which makes two samples point to one
        // object.
        list->emplace_back(list->front(), 0.1f * static_cast<float>(i));
      } else {
        list->emplace_back(std::make_shared<StrippedVector3>(v, v + 0.5f, -v), 0.1f * static_cast<float>(i));
      }
      v += 1.0f;
    }
    (action.*set)(list);
  }
  action.RightElbowLandmarks(std::make_shared<TimedLandmarkList>());
  action.RotationList(
      std::make_shared<RobotRotationList>(RobotRotationList{{0.0f, 0.5f, 1.0f, true}, {0.5f, 1.25f, -1.0f, false}}));
  return action;
}

void ExpectSameList(const UserAction::LandmarkListPtr& a, const UserAction::LandmarkListPtr& b, const char* name) {
  // Null and empty are different states and must not be mixed up. A failed ASSERT leaves only this
  // helper, so the caller still compares the remaining lists.
  ASSERT_EQ(a == nullptr, b == nullptr) << name;
  if (!a) return;
  ASSERT_EQ(a->size(), b->size()) << name;
  for (std::size_t i = 0; i < a->size(); ++i) {
    // Exact equality is meant: a Single is stored as its four bytes, so nothing may be rounded on
    // the way.
    EXPECT_EQ((*a)[i].Time(), (*b)[i].Time()) << name << " " << i;
    // Compares the vectors by value, which says nothing about sharing; the tests check that
    // separately through pointers. Every sample must have a vector, since it is dereferenced here.
    EXPECT_EQ(*(*a)[i].Landmark(), *(*b)[i].Landmark()) << name << " " << i;
  }
}

void ExpectSameAction(const UserAction& a, const UserAction& b) {
  EXPECT_EQ(a.Id(), b.Id());
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.StartTime(), b.StartTime());
  EXPECT_EQ(a.EndTime(), b.EndTime());
  EXPECT_EQ(a.Duration(), b.Duration());
  EXPECT_EQ(a.Mirrored(), b.Mirrored());
  ExpectSameList(a.RightHipLandmarks(), b.RightHipLandmarks(), "RightHip");
  ExpectSameList(a.LeftHipLandmarks(), b.LeftHipLandmarks(), "LeftHip");
  ExpectSameList(a.RightShoulderLandmarks(), b.RightShoulderLandmarks(), "RightShoulder");
  ExpectSameList(a.LeftShoulderLandmarks(), b.LeftShoulderLandmarks(), "LeftShoulder");
  ExpectSameList(a.RightElbowLandmarks(), b.RightElbowLandmarks(), "RightElbow");
  ExpectSameList(a.LeftElbowLandmarks(), b.LeftElbowLandmarks(), "LeftElbow");
  ExpectSameList(a.RightWristLandmarks(), b.RightWristLandmarks(), "RightWrist");
  ExpectSameList(a.LeftWristLandmarks(), b.LeftWristLandmarks(), "LeftWrist");
  ExpectSameList(a.RightHipLandmarks2D(), b.RightHipLandmarks2D(), "RightHip2D");
  ExpectSameList(a.LeftHipLandmarks2D(), b.LeftHipLandmarks2D(), "LeftHip2D");
  ASSERT_EQ(a.RotationList() == nullptr, b.RotationList() == nullptr);
  if (a.RotationList()) {
    EXPECT_EQ(*a.RotationList(), *b.RotationList());
  }
}

TEST(UserActionFile, AnActionReadsBackWithEveryFieldAndSample) {
  const UserAction action = FullAction(30);
  // Thirty samples per list make the writer repeat each class many times, not just describe it
  // once.
  const UserAction read = UserActionFile::Read(UserActionFile::Write(action));
  ExpectSameAction(action, read);
  // Sharing survives: the retimed second sample still shares the first sample's vector.
  EXPECT_EQ((*read.RightHipLandmarks())[1].Landmark(), (*read.RightHipLandmarks())[0].Landmark());
  EXPECT_NE((*read.RightHipLandmarks())[2].Landmark(), (*read.RightHipLandmarks())[0].Landmark());
}

TEST(UserActionFile, AbsentNameAndListsReadBackAbsentAndASharedListStaysOneList) {
  UserAction action(std::nullopt, 0, 0);
  action.Id("1700000000");
  auto shared = std::make_shared<TimedLandmarkList>();
  shared->emplace_back(std::make_shared<StrippedVector3>(1, 2, 3), 0.0f);
  action.RightHipLandmarks(shared);
  action.LeftHipLandmarks(shared);
  const UserAction read = UserActionFile::Read(UserActionFile::Write(action));
  ExpectSameAction(action, read);
  EXPECT_FALSE(read.Name().has_value());
  EXPECT_EQ(read.RotationList(), nullptr);
  // Compares pointers, not contents: two equal copies would fail here.
  EXPECT_EQ(read.RightHipLandmarks(), read.LeftHipLandmarks());
}

TEST(UserActionFile, WritingRefusesTextThatIsNotUtf8AndSamplesWithoutVectors) {
  // 0xC3 opens a two-byte UTF-8 sequence, and the string ends before the second byte.
  UserAction badName(std::string("bad \xC3"), 0, 1);
  EXPECT_THROW(UserActionFile::Write(badName), engine::ArgumentException);
  UserAction noVector(std::string("ok"), 0, 1);
  noVector.LeftWristLandmarks(std::make_shared<TimedLandmarkList>(TimedLandmarkList{TimedLandmark(nullptr, 0.0f)}));
  EXPECT_THROW(UserActionFile::Write(noVector), engine::ArgumentException);
}

// ---- Record helpers for hand-built messages ---------------------------------------------------

const char* const kMembers[] = {
    "<Id>k__BackingField",
    "<Name>k__BackingField",
    "<StartTime>k__BackingField",
    "<EndTime>k__BackingField",
    "<Duration>k__BackingField",
    "<Mirrored>k__BackingField",
    "<RightHipLandmarks>k__BackingField",
    "<LeftHipLandmarks>k__BackingField",
    "<RightShoulderLandmarks>k__BackingField",
    "<LeftShoulderLandmarks>k__BackingField",
    "<RightElbowLandmarks>k__BackingField",
    "<LeftElbowLandmarks>k__BackingField",
    "<RightWristLandmarks>k__BackingField",
    "<LeftWristLandmarks>k__BackingField",
    "<RightHipLandmarks2D>k__BackingField",
    "<LeftHipLandmarks2D>k__BackingField",
    "<RotationList>k__BackingField",
};

// The UserAction class record with the stored member types; `startType` lets a case break one type.
void RootRecord(Bytes& b, std::int32_t id, std::int32_t lib, const std::string& libName, int memberCount = 17,
                std::uint8_t startType = PtSingle) {
  // Writes only the class description: names, then one type byte per member, then the extra type
  // details, then the library id. The caller must follow it with one value per member in the same
  // order.
  b.u8(ClassWithMembersAndTypes).i32(id).str("UserAction").i32(memberCount);
  for (int i = 0; i < memberCount; ++i) b.str(i < 17 ? kMembers[i] : "<Extra>k__BackingField");
  // Members 0 and 1 are the id and name strings, 2 to 5 the three times and the flag, and the rest
  // are lists. A list counts as a system class because the generic List belongs to the core
  // library, even when its element type doesn't.
  for (int i = 0; i < memberCount; ++i) b.u8(i < 2 ? BtString : i < 6 ? BtPrimitive : BtSystemClass);
  // Starts at 2 because a string member has no extra type detail. A primitive adds one byte for
  // its type, a system class its full name.
  for (int i = 2; i < memberCount; ++i) {
    if (i == 2)
      b.u8(startType);
    else if (i < 5)
      b.u8(PtSingle);
    else if (i == 5)
      b.u8(PtBoolean);
    else
      b.str(ListName(i == 16 ? "RobotRotation" : "TimedLandmark", libName));
  }
  b.i32(lib);
}

void ListRecord(Bytes& b, std::int32_t id, const std::string& element, std::int32_t lib, const std::string& className,
                std::uint8_t sizeType = PtInt32) {
  // A system class record has no library id of its own. Values for items, size and version must
  // follow from the caller.
  b.u8(SystemClassWithMembersAndTypes).i32(id).str(className).i32(3).str("_items").str("_size").str("_version");
  // The items member is typed as an array of the element class, which does need the library id.
  // `sizeType` describes `_size` only, so a case can give that member a wrong type.
  b.u8(BtClass).u8(BtPrimitive).u8(BtPrimitive).str(element + "[]").i32(lib).u8(sizeType).u8(PtInt32);
}

void SampleRecord(Bytes& b, std::int32_t id, std::int32_t lib) {
  b.classInfo(ClassWithMembersAndTypes, id, "TimedLandmark", {"<Landmark>k__BackingField", "<Time>k__BackingField"});
  // The first library id belongs to the type of the landmark member, the second to the sample
  // class itself. The caller adds the vector and then the time.
  b.u8(BtClass).u8(BtPrimitive).str("StrippedVector3").i32(lib).u8(PtSingle).i32(lib);
}

// Unlike the other record helpers this one writes its values too, so nothing has to follow it.
void VectorRecord(Bytes& b, std::int32_t id, std::int32_t lib, float x, float y, float z) {
  b.classInfo(ClassWithMembersAndTypes, id, "StrippedVector3", {"X", "Y", "Z"});
  b.u8(BtPrimitive).u8(BtPrimitive).u8(BtPrimitive).u8(PtSingle).u8(PtSingle).u8(PtSingle).i32(lib);
  b.f32(x).f32(y).f32(z);
}

void RotationRecord(Bytes& b, std::int32_t id, std::int32_t lib) {
  b.classInfo(ClassWithMembersAndTypes, id, "RobotRotation",
              {"TimeStampBegin", "TimeStampEnd", "Direction", "Rotation"});
  // Three Singles and a Boolean; all the type bytes come first, then the primitive type of each.
  // The caller writes the four values.
  b.u8(BtPrimitive)
      .u8(BtPrimitive)
      .u8(BtPrimitive)
      .u8(BtPrimitive)
      .u8(PtSingle)
      .u8(PtSingle)
      .u8(PtSingle)
      .u8(PtBoolean);
  b.i32(lib);
}

TEST(UserActionFile, TheWriterEmitsTheExpectedBytesForASmallAction) {
  UserAction action(std::nullopt, 0.5f, 0.75f);
  action.Id("1700000000");
  auto samples = std::make_shared<TimedLandmarkList>();
  samples->emplace_back(std::make_shared<StrippedVector3>(1, 2, 3), 0.5f);
  // Shares the vector of the first sample, so the expected bytes hold one vector record and two
  // references to it.
  samples->emplace_back(samples->front(), 0.75f);
  action.RightHipLandmarks(samples);
  action.RotationList(std::make_shared<RobotRotationList>(RobotRotationList{{0.0f, 1.0f, -1.0f, true}}));

  // Ids follow the order in which objects are first reached, level by level: 1 is the root, 2 the
  // library, 3 the id string, 4 and 5 the lists, 6 and 7 their arrays, 8 and 9 the samples, 10 the
  // rotation and 11 the vector. A writer that went depth first would number them differently and
  // fail the comparison.
  Bytes b;
  b.header(1).library(2, kLib);
  RootRecord(b, 1, 2, kLib);
  b.string(3, "1700000000").null().f32(0.5f).f32(0.75f).f32(0.25f).boolean(false);
  b.ref(4);
  // The nine landmark lists that weren't set, between the right hip list and the rotation list.
  for (int i = 0; i < 9; ++i) b.null();
  b.ref(5);
  ListRecord(b, 4, "TimedLandmark", 2, ListName("TimedLandmark"));
  // Items, size and version. The array is written with exactly as many slots as there are samples,
  // and the version is 0.
  b.ref(6).i32(2).i32(0);
  ListRecord(b, 5, "RobotRotation", 2, ListName("RobotRotation"));
  b.ref(7).i32(1).i32(0);
  b.classArray(6, 2, "TimedLandmark", 2).ref(8).ref(9);
  b.classArray(7, 1, "RobotRotation", 2).ref(10);
  SampleRecord(b, 8, 2);
  b.ref(11).f32(0.5f);
  // The second sample borrows the class description of object 8, so only its two values are
  // written.
  b.classWithId(9, 8).ref(11).f32(0.75f);
  RotationRecord(b, 10, 2);
  b.f32(0).f32(1).f32(-1).boolean(true);
  VectorRecord(b, 11, 2, 1, 2, 3);
  b.end();

  EXPECT_EQ(UserActionFile::Write(action), b.data);
}

// A message arranged unlike the writer's: root last with a forward root id, descending ids, another
// library name, samples written inline in their array, the second one as a ClassWithId record, a vector
// written before anything refers to it with untyped members, one list shared by two members and a null
// run covering the last nine members.
TEST(UserActionFile, TheReaderAcceptsForwardReferencesInlineObjectsAndOtherLibraries) {
  const std::string lib = "Somebody.Else, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
  Bytes b;
  // Object 100 is named as the root here but appears as the last object, so the reader can't
  // expect it first.
  b.header(100).library(50, lib);
  // The two elements follow as full records in the array itself, not as references to records
  // further on.
  b.classArray(80, 2, "TimedLandmark", 50);
  SampleRecord(b, 70, 50);
  b.ref(60).f32(0.1f);
  b.classWithId(71, 70).ref(60).f32(0.2f);
  // This record kind carries no member types, so each value below brings its own type byte. The
  // values 3, 2, 1 go to Z, Y, X, and the vector must read as (1, 2, 3), which shows that members
  // are matched by name and not by position.
  b.classInfo(ClassWithMembers, 60, "StrippedVector3", {"Z", "Y", "X"}).i32(50);  // Members in another order.
  b.u8(PrimitiveTyped)
      .u8(PtSingle)
      .f32(3)
      .u8(PrimitiveTyped)
      .u8(PtSingle)
      .f32(2)
      .u8(PrimitiveTyped)
      .u8(PtSingle)
      .f32(1);
  ListRecord(b, 90, "TimedLandmark", 50, ListName("TimedLandmark", lib));
  // A size of 2 and a version of 17; the version has no effect on the result.
  b.ref(80).i32(2).i32(17);
  RootRecord(b, 100, 50, lib);
  b.string(101, "42").string(102, "Grüße, 世界 \"q\" \\").f32(0.1f).f32(0.2f).f32(0.1f).boolean(true);
  // Both hip lists refer to object 90. The single null record then stands for nine members: the
  // eight landmark lists left and the rotation list.
  b.ref(90).ref(90).u8(NullMultiple256).u8(9);
  b.end();

  const UserAction read = UserActionFile::Read(b.data);
  EXPECT_EQ(read.Id(), "42");
  EXPECT_EQ(read.Name(), "Grüße, 世界 \"q\" \\");
  EXPECT_TRUE(read.Mirrored());
  ASSERT_NE(read.RightHipLandmarks(), nullptr);
  EXPECT_EQ(read.RightHipLandmarks(), read.LeftHipLandmarks());
  ASSERT_EQ(read.RightHipLandmarks()->size(), 2u);
  const auto& s = *read.RightHipLandmarks();
  EXPECT_EQ(*s[0].Landmark(), StrippedVector3(1, 2, 3));
  EXPECT_EQ(s[0].Landmark(), s[1].Landmark());
  EXPECT_EQ(s[1].Time(), 0.2f);
  EXPECT_EQ(read.RightShoulderLandmarks(), nullptr);
  EXPECT_EQ(read.RotationList(), nullptr);
}

// Empty lists sharing one empty items array (as the core library does), and lists whose capacity is
// above their count with the unused slots written as null runs.
TEST(UserActionFile, TheReaderTakesTheCountFromSizeAndAcceptsASharedEmptyArray) {
  Bytes b;
  b.header(1).library(2, kLib);
  RootRecord(b, 1, 2, kLib);
  b.string(3, "7").null().f32(0).f32(1).f32(1).boolean(false);
  b.ref(10);
  // Alternates between lists 11 and 12 over the nine members, so each list is shared as well as
  // empty.
  for (int i = 0; i < 9; ++i) b.ref(11 + (i % 2));
  b.ref(30);
  ListRecord(b, 10, "TimedLandmark", 2, ListName("TimedLandmark"));
  b.ref(20).i32(3).i32(3);
  ListRecord(b, 11, "TimedLandmark", 2, ListName("TimedLandmark"));
  b.ref(40).i32(0).i32(0);
  // Reuses the description of list 11 and points to the same items array, which only follows in
  // the next record.
  b.classWithId(12, 11).ref(40).i32(0).i32(0);
  b.classArray(40, 0, "TimedLandmark", 2);
  // The slots must add up to the declared length: 3 references, a run of 255 and a run of 342 make
  // 600. The short run form holds its count in one byte, so 255 is its largest.
  b.classArray(20, 600, "TimedLandmark", 2)
      .ref(21)
      .ref(22)
      .ref(23)
      .u8(NullMultiple256)
      .u8(255)
      .u8(NullMultiple)
      .i32(342);
  for (int i = 0; i < 3; ++i) {
    SampleRecord(b, 21 + i, 2);
    b.ref(50 + i).f32(0.5f * static_cast<float>(i));
    VectorRecord(b, 50 + i, 2, static_cast<float>(i), 0, 0);
  }
  ListRecord(b, 30, "RobotRotation", 2, ListName("RobotRotation"));
  b.ref(31).i32(1).i32(1);
  // One rotation and a run of three nulls fill the four slots, while the size of 1 decides what is
  // read.
  b.classArray(31, 4, "RobotRotation", 2).ref(32).u8(NullMultiple256).u8(3);
  RotationRecord(b, 32, 2);
  b.f32(0).f32(1).f32(1).boolean(false);
  b.end();

  const UserAction read = UserActionFile::Read(b.data);
  ASSERT_EQ(read.RightHipLandmarks()->size(), 3u);
  EXPECT_EQ((*read.RightHipLandmarks())[2].Time(), 1.0f);
  EXPECT_EQ((*read.RightHipLandmarks())[2].Landmark()->X, 2.0f);
  // An empty list has to come back as a list with no samples, not as null.
  ASSERT_NE(read.LeftHipLandmarks2D(), nullptr);
  EXPECT_TRUE(read.LeftHipLandmarks2D()->empty());
  EXPECT_TRUE(read.LeftHipLandmarks()->empty());
  ASSERT_EQ(read.RotationList()->size(), 1u);
  EXPECT_EQ((*read.RotationList())[0], RobotRotation(0, 1, 1, false));
}

// The phone's formatter pads a list's items to its capacity with null records; a list that once held
// far more samples than it does now (or was made with a large capacity) pads with millions of them.
// They cost nothing against the budget and take no memory.
TEST(UserActionFile, PaddingNullsAfterTheLastItemCostNothingWhateverTheCapacity) {
  Bytes b;
  b.header(1).library(2, kLib);
  RootRecord(b, 1, 2, kLib);
  b.string(3, "7").null().f32(0).f32(1).f32(1).boolean(false);
  b.ref(10);
  for (int i = 0; i < 9; ++i) b.null();
  b.null();
  ListRecord(b, 10, "TimedLandmark", 2, ListName("TimedLandmark"));
  b.ref(20).i32(2).i32(2);
  // Two references and a run of 15,999,998 nulls fill the declared capacity, while the message
  // itself stays small.
  b.classArray(20, 16'000'000, "TimedLandmark", 2).ref(21).ref(22).u8(NullMultiple).i32(16'000'000 - 2);
  for (int i = 0; i < 2; ++i) {
    SampleRecord(b, 21 + i, 2);
    b.ref(50 + i).f32(0.5f * static_cast<float>(i));
    VectorRecord(b, 50 + i, 2, static_cast<float>(i), 1, 2);
  }
  b.end();
  const UserAction read = UserActionFile::Read(b.data);
  ASSERT_EQ(read.RightHipLandmarks()->size(), 2u);
  EXPECT_EQ(*(*read.RightHipLandmarks())[1].Landmark(), StrippedVector3(1, 1, 2));
}

// A sample that two lists' items share keeps one vector, as it was one object when written.
TEST(UserActionFile, ASampleSharedByTwoListsKeepsOneVector) {
  Bytes b;
  b.header(1).library(2, kLib);
  RootRecord(b, 1, 2, kLib);
  b.string(3, "7").null().f32(0).f32(1).f32(1).boolean(false);
  b.ref(10).ref(11);
  for (int i = 0; i < 8; ++i) b.null();
  b.null();
  ListRecord(b, 10, "TimedLandmark", 2, ListName("TimedLandmark"));
  b.ref(20).i32(1).i32(1);
  ListRecord(b, 11, "TimedLandmark", 2, ListName("TimedLandmark"));
  b.ref(40).i32(1).i32(1);
  // Both arrays refer to sample 21, which is described only once, after them.
  b.classArray(20, 1, "TimedLandmark", 2).ref(21);
  b.classArray(40, 1, "TimedLandmark", 2).ref(21);
  SampleRecord(b, 21, 2);
  b.ref(50).f32(0.5f);
  VectorRecord(b, 50, 2, 1, 2, 3);
  b.end();
  const UserAction read = UserActionFile::Read(b.data);
  ASSERT_EQ(read.RightHipLandmarks()->size(), 1u);
  ASSERT_EQ(read.LeftHipLandmarks()->size(), 1u);
  // The vector is the part whose identity can be seen in the result, so the pointers are compared
  // here, across the two lists.
  EXPECT_EQ((*read.RightHipLandmarks())[0].Landmark(), (*read.LeftHipLandmarks())[0].Landmark());
  EXPECT_EQ(*(*read.LeftHipLandmarks())[0].Landmark(), StrippedVector3(1, 2, 3));
}

// Every list with the same number of samples, each sample with a vector of its own.
UserAction LongAction(int samplesPerList) {
  // Samples are spaced 1/30 apart, so the last one lies one step before the end time.
  UserAction action(std::string("Long"), 0.0f, static_cast<float>(samplesPerList) / 30.0f);
  using Setter = void (UserAction::*)(UserAction::LandmarkListPtr);
  const Setter setters[] = {&UserAction::RightHipLandmarks,      &UserAction::LeftHipLandmarks,
                            &UserAction::RightShoulderLandmarks, &UserAction::LeftShoulderLandmarks,
                            &UserAction::RightElbowLandmarks,    &UserAction::LeftElbowLandmarks,
                            &UserAction::RightWristLandmarks,    &UserAction::LeftWristLandmarks,
                            &UserAction::RightHipLandmarks2D,    &UserAction::LeftHipLandmarks2D};
  // Advances by 0.25 with each sample and isn't reset between lists, so the lists differ from one
  // another.
  float v = 0;
  for (auto set : setters) {
    auto list = std::make_shared<TimedLandmarkList>();
    list->reserve(static_cast<std::size_t>(samplesPerList));
    for (int i = 0; i < samplesPerList; ++i, v += 0.25f)
      list->emplace_back(std::make_shared<StrippedVector3>(v, -v, 2 * v), static_cast<float>(i) / 30.0f);
    (action.*set)(list);
  }
  action.RotationList(std::make_shared<RobotRotationList>(RobotRotationList{{0.0f, 0.5f, 1.0f, true}}));
  return action;
}

TEST(UserActionFile, ARecordingNearTheSizeLimitIsWrittenAndReadBackAndOneBeyondItIsRefused) {
  // About 44 bytes per sample: this recording fills 98 % of the limit (about 83 minutes).
  const int samples = static_cast<int>(UserActionFile::MaxBytes / 100 * 98 / 440);
  UserAction action = LongAction(samples);
  const auto bytes = UserActionFile::Write(action);
  EXPECT_GT(bytes.size(), UserActionFile::MaxBytes / 100 * 97);
  EXPECT_LE(bytes.size(), UserActionFile::MaxBytes);
  ExpectSameAction(UserActionFile::Read(bytes), action);

  // Three per cent more in one list passes the limit: refused before a file is made, so no file
  // that cannot be read back is ever written.
  auto& list = *action.RightHipLandmarks();
  // A third more in one of ten lists adds about 3.3 % to the whole, which takes 98 % to just over
  // 101 %.
  for (int i = 0; i < samples / 3; ++i) list.emplace_back(std::make_shared<StrippedVector3>(1, 2, 3), 0.0f);
  EXPECT_THROW(UserActionFile::Write(action), engine::ArgumentException);
  std::vector<std::uint8_t> tooLong(UserActionFile::MaxBytes + 1, 0);
  // Too much data is a format error when reading, where the bytes are at fault, but an argument
  // error when writing, where the action is.
  EXPECT_THROW(UserActionFile::Read(tooLong), engine::FormatException);
}

// A valid message built from parts, so that each malformed case below breaks exactly one thing.
struct Parts {
  // The defaults describe one right hip sample and one rotation. `Build` fixes the order of the
  // records, so a replaced function must write a complete value or record of the kind its place
  // calls for; otherwise everything after it shifts and the case fails for another reason.
  int memberCount = 17;
  std::uint8_t startType = PtSingle;
  std::function<void(Bytes&)> id = [](Bytes& b) { b.string(3, "1"); };
  std::function<void(Bytes&)> start = [](Bytes& b) { b.f32(0); };
  std::function<void(Bytes&)> mirrored = [](Bytes& b) { b.boolean(false); };
  std::function<void(Bytes&)> rightHip = [](Bytes& b) { b.ref(10); };
  std::function<void(Bytes&)> rotation = [](Bytes& b) { b.ref(30); };
  std::string listClass = ListName("TimedLandmark");
  std::uint8_t sizeType = PtInt32;
  std::function<void(Bytes&)> items = [](Bytes& b) { b.ref(20); };
  // Must not exceed the length given in `array`; the two are separate so that a case can make them
  // disagree.
  std::function<void(Bytes&)> size = [](Bytes& b) { b.i32(1); };
  std::function<void(Bytes&)> array = [](Bytes& b) { b.classArray(20, 1, "TimedLandmark", 2); };
  std::function<void(Bytes&)> element = [](Bytes& b) { b.ref(21); };
  std::function<void(Bytes&)> landmark = [](Bytes& b) { b.ref(22); };
  std::function<void(Bytes&)> vector = [](Bytes& b) { VectorRecord(b, 22, 2, 1, 2, 3); };
  // Holds the rotation list, its array and its one element together, because the cases that break
  // a rotation replace the whole chain.
  std::function<void(Bytes&)> rotationObjects = [](Bytes& b) {
    ListRecord(b, 30, "RobotRotation", 2, ListName("RobotRotation"));
    b.ref(31).i32(1).i32(0);
    b.classArray(31, 1, "RobotRotation", 2).ref(32);
    RotationRecord(b, 32, 2);
    b.f32(0).f32(1).f32(1).boolean(true);
  };

  // Ids are fixed so that cases can refer to them: 3 the id string, 10 the landmark list, 20 its
  // array, 21 the sample, 22 its vector, and 30 to 32 the rotation list, array and element.
  Bytes Build() const {
    Bytes b;
    b.header(1).library(2, kLib);
    RootRecord(b, 1, 2, kLib, memberCount, startType);
    id(b);
    b.null();
    start(b);
    b.f32(1).f32(1);
    mirrored(b);
    rightHip(b);
    for (int i = 0; i < 9; ++i) b.null();
    rotation(b);
    // Gives members beyond the usual 17 a null value, so that a message with an extra member is
    // still well formed as a stream.
    for (int i = 17; i < memberCount; ++i) b.null();
    ListRecord(b, 10, "TimedLandmark", 2, listClass, sizeType);
    items(b);
    size(b);
    b.i32(0);
    array(b);
    element(b);
    SampleRecord(b, 21, 2);
    landmark(b);
    b.f32(0.5f);
    vector(b);
    rotationObjects(b);
    b.end();
    return b;
  }
};

// Guards the malformed cases: if the unchanged parts were already invalid, each of those cases
// would be rejected whatever it changed.
TEST(UserActionFile, TheBuiltPartsMakeAValidMessage) {
  const UserAction read = UserActionFile::Read(Parts().Build().data);
  EXPECT_EQ(read.RightHipLandmarks()->size(), 1u);
  EXPECT_EQ(read.RotationList()->size(), 1u);
}

TEST(UserActionFile, AMessageWithoutAnObjectIsRejectedAsANullAction) {
  Bytes b;
  // A root id of 0 means that the message has no root object.
  b.header(0).end();
  try {
    UserActionFile::Read(b.data);
    FAIL() << "no error";
  } catch (const engine::FormatException& e) {
    EXPECT_STREQ(e.what(), "UserAction was null");
  }
}

TEST(UserActionFile, MalformedMessagesAreRejectedWithFormatErrors) {
  struct Case {
    const char* name;
    std::function<void(Parts&)> change;
  };
  // Most cases keep the stream readable and break only what it means, for instance by pointing a
  // reference at an existing object of the wrong class: 30 is a rotation list where a landmark
  // list belongs.
  const std::vector<Case> cases = {
      {"a member missing",
       [](Parts& p) {
         p.memberCount = 16;
         // The value has to go along with the member description; a value left over would shift
         // the rest of the stream.
         p.rotation = [](Bytes&) {};
       }},
      {"an extra member", [](Parts& p) { p.memberCount = 18; }},
      {"a null id", [](Parts& p) { p.id = [](Bytes& b) { b.null(); }; }},
      {"an id that is a number", [](Parts& p) { p.id = [](Bytes& b) { b.u8(PrimitiveTyped).u8(PtInt32).i32(1); }; }},
      {"a start time that is an Int32",
       [](Parts& p) {
         p.startType = PtInt32;
         // Type and value change together, so the record can be read and only the type is wrong
         // for this member.
         p.start = [](Bytes& b) { b.i32(0); };
       }},
      {"a list that is a string", [](Parts& p) { p.rightHip = [](Bytes& b) { b.ref(3); }; }},
      {"a landmark list that holds wheel moves", [](Parts& p) { p.rightHip = [](Bytes& b) { b.ref(30); }; }},
      {"a list of another class", [](Parts& p) { p.listClass = ListName("Other"); }},
      {"a list class without generic argument", [](Parts& p) { p.listClass = "System.Collections.Generic.List`1"; }},
      {"a list with nested brackets", [](Parts& p) { p.listClass = ListName("TimedLandmark]], [[X"); }},
      {"null items", [](Parts& p) { p.items = [](Bytes& b) { b.null(); }; }},
      {"items that are the list itself", [](Parts& p) { p.items = [](Bytes& b) { b.ref(10); }; }},
      {"items of another element class",
       [](Parts& p) { p.array = [](Bytes& b) { b.classArray(20, 1, "RobotRotation", 2); }; }},
      {"items that are an object array",
       [](Parts& p) { p.array = [](Bytes& b) { b.u8(ArraySingleObject).i32(20).i32(1); }; }},
      {"a negative size", [](Parts& p) { p.size = [](Bytes& b) { b.i32(-1); }; }},
      {"a size beyond the items", [](Parts& p) { p.size = [](Bytes& b) { b.i32(2); }; }},
      {"a size that is a Single",
       [](Parts& p) {
         p.sizeType = PtSingle;
         p.size = [](Bytes& b) { b.f32(1); };
       }},
      {"a null sample within the size",
       [](Parts& p) {
         // The size is 1, so this null falls within the count. Null slots after the count are
         // accepted as padding.
         p.element = [](Bytes& b) { b.null(); };
         p.vector = [](Bytes& b) { VectorRecord(b, 22, 2, 1, 2, 3); };
       }},
      {"a sample of another class", [](Parts& p) { p.element = [](Bytes& b) { b.ref(22); }; }},
      {"a sample without vector", [](Parts& p) { p.landmark = [](Bytes& b) { b.null(); }; }},
      {"a sample whose vector is itself", [](Parts& p) { p.landmark = [](Bytes& b) { b.ref(21); }; }},
      {"a vector with a Double member",
       [](Parts& p) {
         p.vector = [](Bytes& b) {
           b.classInfo(SystemClassWithMembersAndTypes, 22, "StrippedVector3", {"X", "Y", "Z"});
           b.u8(BtPrimitive).u8(BtPrimitive).u8(BtPrimitive).u8(PtDouble).u8(PtSingle).u8(PtSingle);
           // The two zero integers are the eight bytes of the Double X; Y and Z follow as Singles.
           // There is no library id because this is a system class record.
           b.i32(0).i32(0).f32(2).f32(3);
         };
       }},
      {"a vector missing a member",
       [](Parts& p) {
         p.vector = [](Bytes& b) {
           b.classInfo(SystemClassWithMembersAndTypes, 22, "StrippedVector3", {"X", "Y"});
           b.u8(BtPrimitive).u8(BtPrimitive).u8(PtSingle).u8(PtSingle).f32(1).f32(2);
         };
       }},
      {"a wheel move missing a member",
       [](Parts& p) {
         p.rotationObjects = [](Bytes& b) {
           ListRecord(b, 30, "RobotRotation", 2, ListName("RobotRotation"));
           b.ref(31).i32(1).i32(0);
           b.classArray(31, 1, "RobotRotation", 2).ref(32);
           b.classInfo(SystemClassWithMembersAndTypes, 32, "RobotRotation", {"TimeStampBegin"});
           b.u8(BtPrimitive).u8(PtSingle).f32(0);
         };
       }},
      {"a wheel move whose flag is a Single",
       [](Parts& p) {
         p.rotationObjects = [](Bytes& b) {
           ListRecord(b, 30, "RobotRotation", 2, ListName("RobotRotation"));
           b.ref(31).i32(1).i32(0);
           b.classArray(31, 1, "RobotRotation", 2).ref(32);
           b.classInfo(ClassWithMembers, 32, "RobotRotation",
                       {"TimeStampBegin", "TimeStampEnd", "Direction", "Rotation"});
           // The library id, which comes straight after the names since this record kind has no
           // types. Each of the four values then states that it is a Single, which is right for
           // the first three and wrong for the flag.
           b.i32(2);
           for (int i = 0; i < 4; ++i) b.u8(PrimitiveTyped).u8(PtSingle).f32(1);
         };
       }},
      {"a reference to a missing object", [](Parts& p) { p.rotation = [](Bytes& b) { b.ref(999); }; }},
      {"a mirrored flag that is 2", [](Parts& p) { p.mirrored = [](Bytes& b) { b.u8(2); }; }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Fresh parts for each case, so no change carries over to the next.
    Parts parts;
    cases[i].change(parts);
    try {
      UserActionFile::Read(parts.Build().data);
      ADD_FAILURE() << cases[i].name << ": no error";
    } catch (const engine::FormatException& e) {
      // The error texts aren't compared; setting this environment variable prints them for
      // reading.
      if (std::getenv("QUOR_SHOW_ERRORS")) std::printf("%s -> %s\n", cases[i].name, e.what());
    }
  }

  // Root of another class: a valid message whose root is a vector.
  Bytes other;
  other.header(1).library(2, kLib);
  VectorRecord(other, 1, 2, 1, 2, 3);
  other.end();
  try {
    UserActionFile::Read(other.data);
    FAIL() << "no error";
  } catch (const engine::FormatException& e) {
    EXPECT_NE(std::string(e.what()).find("Type mismatch"), std::string::npos) << e.what();
  }

  // Every truncation of a valid file is rejected.
  const auto good = UserActionFile::Write(FullAction(3));
  // Cuts at every seventh length, starting with the empty input and stopping short of the full
  // size.
  for (std::size_t n = 0; n < good.size(); n += 7) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(UserActionFile::Read(cut), engine::FormatException) << n;
  }
}

}  // namespace
}  // namespace quor
