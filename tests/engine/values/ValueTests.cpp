/*
 * Checks the Value holder: which types it gives back, how enumerations keep their type, when two
 * values are equal, and how it treats objects that have been destroyed. The small types at the top
 * each differ in one trait that matters to Value, such as having an equality operator, a destroyed
 * flag or a Described base.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/values/PropertyTable.h"
#include "engine/values/Value.h"

namespace value_tests {

enum class Mode { Idle, Busy, Done };
// Names are matched by position, so "Idle" parses to 0 and NameOf(2) gives "Done".
ENGINE_ENUM_NAMES(Mode, "Idle", "Busy", "Done")

enum class Other { A, B };

// It has no equality operator, so two separate records with the same id still compare as
// different.
struct Record : engine::Described {
  int id = 0;
};

// The equality operator makes values compare the contents: two separate {1, 2} pairs are equal.
struct Pair {
  int a = 0, b = 0;
  bool operator==(const Pair&) const = default;
};

// Once the flag is set, a value that holds the asset equals an empty one, although the shared
// pointer is still valid.
struct Asset {
  bool destroyed = false;
  bool IsDestroyed() const { return destroyed; }
};

class Probe : public engine::Component {};

}  // namespace value_tests

using namespace value_tests;
using engine::Value;
using engine::ValueKind;

TEST(Values, ReadBackAsTheTypeTheyHoldAndRefuseOtherTypes) {
  Value i = Value::Of(42);
  EXPECT_EQ(i.Kind(), ValueKind::Int32);
  EXPECT_EQ(i.As<int>(), 42);
  // No conversion is made between number types, even though 42 would fit an unsigned. On a
  // mismatch TryAs returns an empty optional, while As throws.
  EXPECT_FALSE(i.Is<uint32_t>());
  EXPECT_FALSE(i.TryAs<float>().has_value());
  EXPECT_THROW(i.As<std::string>(), engine::InvalidOperationException);

  Value t = Value::Of("text");
  EXPECT_EQ(t.As<std::string>(), "text");

  Value c = Value::Of(engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(c.As<engine::Color>().g, 0.5f);

  std::optional<engine::DateTime> noDate;
  // An empty optional is stored as none, and none reads back as an empty optional instead of
  // throwing.
  EXPECT_TRUE(Value::Of(noDate).IsNone());
  EXPECT_EQ(Value().As<std::optional<engine::DateTime>>(), std::nullopt);

  auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  Value l = Value::Of(list);
  EXPECT_EQ(l.Kind(), ValueKind::List);
  EXPECT_EQ(l.As<std::shared_ptr<std::vector<int>>>(), list);
  // The element type counts too: a list of int is not a list of float, though both are of kind
  // List.
  EXPECT_FALSE(l.Is<std::shared_ptr<std::vector<float>>>());
}

TEST(Values, EnumerationsCarryTheirTypeAndMemberNames) {
  Value v = Value::Of(Mode::Busy);
  ASSERT_EQ(v.Kind(), ValueKind::Enum);
  ASSERT_NE(v.EnumType(), nullptr);
  EXPECT_EQ(v.EnumType()->Name(), "Mode");
  EXPECT_EQ(v.EnumInteger(), 1);
  EXPECT_EQ(v.EnumType()->NameOf(2), "Done");
  // Starts at -1 because a successful parse of "Idle" gives 0, which a zero start would not tell
  // from an untouched variable.
  int64_t parsed = -1;
  EXPECT_TRUE(v.EnumType()->TryParse("Idle", parsed));
  EXPECT_EQ(parsed, 0);
  EXPECT_EQ(v.As<Mode>(), Mode::Busy);
  EXPECT_FALSE(v.Is<Other>());
  // An enumeration without a name table still carries its type.
  EXPECT_EQ(Value::Of(Other::B).EnumType()->NameOf(1), "");
}

TEST(Values, CompareByThePropertyRules) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto shared = std::make_shared<Record>();
  auto list = std::make_shared<std::vector<int>>(std::vector<int>{1});
  auto sameContents = std::make_shared<std::vector<int>>(std::vector<int>{1});
  auto destroyedAsset = std::make_shared<Asset>();
  destroyedAsset->destroyed = true;
  struct Case {
    const char* name;
    Value a, b;
    bool equal;
  };
  // Some rows differ from the built-in operators: a plain float comparison says NaN is not equal
  // to itself, yet here it is. Mode::Busy and Other::B both have the integer 1, so only their
  // types keep them apart. The two int lists have equal contents but are separate objects, and
  // lists go by identity.
  const std::vector<Case> cases = {
      {"NaN equals NaN", Value::Of(nan), Value::Of(nan), true},
      {"+0 equals -0", Value::Of(0.0f), Value::Of(-0.0f), true},
      {"double NaN equals NaN", Value::Of(std::nan("")), Value::Of(std::nan("")), true},
      {"texts are ordinal", Value::Of("Abc"), Value::Of("abc"), false},
      {"same text", Value::Of("Abc"), Value::Of(std::string("Abc")), true},
      {"an int and an unsigned are different kinds", Value::Of(5), Value::Of(5u), false},
      {"colours differ in alpha", Value::Of(engine::Color(1, 1, 1, 1)), Value::Of(engine::Color(1, 1, 1, 0.5f)), false},
      {"vectors compare fields as floats", Value::Of(engine::Vector3(nan, 0.0f, 1)),
       Value::Of(engine::Vector3(nan, -0.0f, 1)), true},
      {"the kind of a date is not compared", Value::Of(engine::DateTime(100, engine::DateTimeKind::Utc)),
       Value::Of(engine::DateTime(100, engine::DateTimeKind::Local)), true},
      {"enumerations of different types", Value::Of(Mode::Busy), Value::Of(Other::B), false},
      {"records by identity", Value::Of(shared), Value::Of(std::make_shared<Record>()), false},
      {"the same record", Value::Of(shared), Value::Of(shared), true},
      {"records with equality by it", Value::Of(std::make_shared<Pair>(Pair{1, 2})),
       Value::Of(std::make_shared<Pair>(Pair{1, 2})), true},
      {"lists by identity", Value::Of(list), Value::Of(sameContents), false},
      {"a destroyed asset equals none", Value::Of(destroyedAsset), Value(), true},
      {"none equals none", Value(), Value(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

TEST(Values, AnObjectReadsAbsentOnceItIsDestroyed) {
  engine::TestPlayer player;
  auto& object = engine::CreateObject("probe");
  auto& probe = object.AddComponent<Probe>();
  Value v = Value::Of(engine::Ref<Probe>(probe));
  EXPECT_EQ(v.AsObject<Probe>(), &probe);
  // A reference to a base class can be read from a value made with the derived one.
  EXPECT_EQ(v.As<engine::Ref<engine::Component>>().Get(), &probe);
  EXPECT_FALSE(v == Value());

  engine::Destroy(object);
  // The value itself was not touched: it finds out that its object is gone when it is read.
  // Reading it as a Ref doesn't throw then, but gives an empty one.
  EXPECT_TRUE(v.IsNone());
  EXPECT_EQ(v.AsObject<Probe>(), nullptr);
  EXPECT_TRUE(v == Value());
  EXPECT_FALSE(v.As<engine::Ref<Probe>>());
}

TEST(Values, ReachTheDescribedObjectBehindARecord) {
  auto record = std::make_shared<Record>();
  EXPECT_EQ(Value::Of(record).AsDescribed(), record.get());
  // Pair doesn't derive from Described, so there is nothing to reach; a plain number gives null in
  // the same way.
  EXPECT_EQ(Value::Of(std::make_shared<Pair>()).AsDescribed(), nullptr);
  EXPECT_EQ(Value::Of(3).AsDescribed(), nullptr);
}
