/*
 * Checks the order in which a property name is looked up: the class's own table, then its base's,
 * then its interfaces'. The small hierarchy registers some names at several levels with different
 * results, so the value read back shows which table answered. Class-wide properties follow the
 * same most-derived-first order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/values/PropertyTable.h"

namespace property_tests {

// Described is a virtual base here and in Base, so Derived holds just one and converts to it
// without ambiguity.
class INamed : public virtual engine::Described {
 public:
  virtual std::string Name() const = 0;
  ENGINE_DESCRIBED_INTERFACE(INamed)
};

class Base : public virtual engine::Described {
 public:
  int Id() const { return 7; }
  std::string Shadowed() const { return "base"; }
  ENGINE_DESCRIBED(Base)
};

class Derived : public Base, public INamed {
 public:
  int count = 3;
  std::string Name() const override { return "derived"; }
  // Hides the base's method instead of overriding it, so "derived" can come only from Derived's
  // own table entry, not from virtual dispatch.
  std::string Shadowed() const { return "derived"; }
  ENGINE_DESCRIBED(Derived)
};

// A class without a table of its own reads through its base's.
class Plain : public Derived {};

void INamed::Describe(engine::PropertyTableBuilder<INamed>& t) {
  t.Add("Name", &INamed::Name);
  // Base answers 7 for the same name, so reading -1 would mean that the interface was asked first.
  t.Add("Id", [](const INamed&) { return -1; });
}

void Base::Describe(engine::PropertyTableBuilder<Base>& t) {
  t.Add("Id", &Base::Id);
  t.Add("Shadowed", &Base::Shadowed);
  t.AddStatic("Instance", [] { return std::string("base instance"); });
}

void Derived::Describe(engine::PropertyTableBuilder<Derived>& t) {
  t.Base<Base>().Interface<INamed>();
  t.Add("Shadowed", &Derived::Shadowed);
  t.Add("Count", [](const Derived& d) { return d.count; });
  t.AddStatic("Instance", [] { return std::string("derived instance"); });
}

}  // namespace property_tests

using namespace property_tests;

TEST(PropertyTables, SearchTheClassChainBeforeTheInterfaces) {
  Derived d;
  const engine::Described& asDescribed = d;
  auto read = [&](const char* name) { return engine::GetProperty(asDescribed, name); };

  EXPECT_EQ(read("Shadowed")->As<std::string>(), "derived");  // most-derived first
  EXPECT_EQ(read("Id")->As<int>(), 7);                        // the base before the interface
  EXPECT_EQ(read("Name")->As<std::string>(), "derived");      // then the interface
  // Changed after earlier reads to show that the getter runs on each read: 9 comes back, not the
  // initial 3.
  d.count = 9;
  EXPECT_EQ(read("Count")->As<int>(), 9);
  EXPECT_FALSE(read("count").has_value());  // names are exact
  EXPECT_FALSE(read("Missing").has_value());
}

TEST(PropertyTables, FindAClassWidePropertyOnTheMostDerivedClassFirst) {
  EXPECT_EQ(Derived::StaticProperties().TryGetStatic("Instance")->As<std::string>(), "derived instance");
  EXPECT_EQ(Base::StaticProperties().TryGetStatic("Instance")->As<std::string>(), "base instance");
  // Count needs an object, so a class-wide lookup doesn't find it.
  EXPECT_FALSE(Derived::StaticProperties().TryGetStatic("Count").has_value());

  Plain p;
  EXPECT_EQ(&p.Properties(), &Derived::StaticProperties());
  EXPECT_EQ(engine::GetProperty(p, "Instance")->As<std::string>(), "derived instance");
}
