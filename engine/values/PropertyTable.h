#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/values/Described.h"
#include "engine/values/Value.h"

namespace engine {

template <class C>
class PropertyTableBuilder;

// The bindable properties of one described class, by name: each is a getter that returns a Value.
// A table chains to its base class's table and lists the tables of the interfaces the class
// implements. Properties are only read through a table; writing goes through the class's own
// setters, which announce the change.
class PropertyTable {
 public:
  using Getter = std::function<Value(const Described&)>;
  using StaticGetter = std::function<Value()>;

  struct Property {
    std::string name;
    Getter get;              // reads the property of an object
    StaticGetter getStatic;  // set instead for class-wide properties (a singleton's Instance)
    bool IsStatic() const { return static_cast<bool>(getStatic); }
  };

  explicit PropertyTable(std::string className) : className_(std::move(className)) {}

  // Builds the table of class C with its static Describe.
  template <class C>
  static PropertyTable Build(void (*describe)(PropertyTableBuilder<C>&)) {
    PropertyTable table(TypeName(typeid(C)));
    PropertyTableBuilder<C> builder(table);
    describe(builder);
    return table;
  }

  const std::string& ClassName() const { return className_; }
  const PropertyTable* Base() const { return base_; }
  const std::vector<const PropertyTable*>& Interfaces() const { return interfaces_; }
  const std::vector<Property>& OwnProperties() const { return properties_; }

  // The property of this name, searched in this class, then up its base chain, then in the tables
  // of the interfaces of that chain (most-derived class first); null when none has it. Names are
  // exact and case-sensitive.
  const Property* Find(std::string_view name) const;

  // Reads a property of `object` (whose class is this table's class or derives from it); nothing
  // when no property has the name.
  std::optional<Value> TryGet(const Described& object, std::string_view name) const;
  // Reads a class-wide property such as a singleton's Instance; nothing when there is none.
  std::optional<Value> TryGetStatic(std::string_view name) const;

 private:
  template <class C>
  friend class PropertyTableBuilder;

  const Property* FindOwn(std::string_view name) const;

  std::string className_;
  const PropertyTable* base_ = nullptr;
  std::vector<const PropertyTable*> interfaces_;
  std::vector<Property> properties_;
};

// Reads a property by name from a described object through its most-derived table; nothing when the
// object has no property of that name.
std::optional<Value> GetProperty(const Described& object, std::string_view name);

// The guard against a setter announcing a name that its class's table does not declare (a typo, or
// a property added to one and not the other), which leaves bound views showing the first value for
// ever. On in debug builds and under the test player; off otherwise, so a release build pays one
// relaxed load per change.
class PropertyNameChecks {
 public:
  static bool Enabled() { return enabled_.load(std::memory_order_relaxed); }
  static void Enable(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  // Logs an error naming the class and the property when the object's table (with its bases and
  // interfaces) has no property of that name; each class and name is looked up once per process.
  // Classes that declare no table at all are not checked.
  static void Check(const Described& object, std::string_view name);

 private:
  static std::atomic<bool> enabled_;
};

// What a class's static Describe receives: it names the base table, the interface tables and the
// class's own properties.
template <class C>
class PropertyTableBuilder {
 public:
  explicit PropertyTableBuilder(PropertyTable& table) : table_(table) {}

  // Chains to the table of base class B (the nearest class above C that declares one).
  template <class B>
  requires std::is_base_of_v<B, C> PropertyTableBuilder& Base() {
    table_.base_ = &B::StaticProperties();
    return *this;
  }

  // Adds the table of an interface C implements; interfaces are searched after the class chain.
  template <class I>
  requires std::is_base_of_v<I, C> PropertyTableBuilder& Interface() {
    table_.interfaces_.push_back(&I::StaticProperties());
    return *this;
  }

  // A property read through a const member function of C (or of one of its bases).
  template <class R, class M>
  requires std::is_base_of_v<M, C> PropertyTableBuilder& Add(std::string name, R (M::*getter)() const) {
    table_.properties_.push_back({std::move(name),
                                  [getter](const Described& o) {
                                    const M& self = Cast(o);
                                    return Value::Of<std::decay_t<R>>((self.*getter)());
                                  },
                                  {}});
    return *this;
  }

  // A property read by a function of the object.
  template <class F>
  requires std::invocable<F, const C&> PropertyTableBuilder& Add(std::string name, F read) {
    table_.properties_.push_back({std::move(name),
                                  [read = std::move(read)](const Described& o) {
                                    using R = std::decay_t<std::invoke_result_t<F, const C&>>;
                                    return Value::Of<R>(read(Cast(o)));
                                  },
                                  {}});
    return *this;
  }

  // A class-wide property, read without an object.
  template <class F>
  requires std::invocable<F> PropertyTableBuilder& AddStatic(std::string name, F read) {
    table_.properties_.push_back({std::move(name), {}, [read = std::move(read)]() {
                                    using R = std::decay_t<std::invoke_result_t<F>>;
                                    return Value::Of<R>(read());
                                  }});
    return *this;
  }

 private:
  // The table is only reached through an object of class C, so the cast holds; it is a
  // dynamic_cast because Described is a virtual base.
  static const C& Cast(const Described& o) { return dynamic_cast<const C&>(o); }

  PropertyTable& table_;
};

// The table of described class (or interface) C, built from C::Describe on first use. It never
// changes, so one table serves every runtime context; being an inline template, it exists once in
// the program whichever files use it.
template <class C>
const PropertyTable& PropertyTableOf() {
  static const PropertyTable table = PropertyTable::Build<C>(&C::Describe);
  return table;
}

}  // namespace engine

// Declares, in a public section of a described class, its table, the virtual accessor that returns
// the most-derived table, and the static Describe that fills it (defined at the end of the class's
// source file); the table itself is PropertyTableOf<Class>.
#define ENGINE_DESCRIBED(Class)                                                                           \
  static const ::engine::PropertyTable& StaticProperties() { return ::engine::PropertyTableOf<Class>(); } \
  const ::engine::PropertyTable& Properties() const override { return StaticProperties(); }               \
  static void Describe(::engine::PropertyTableBuilder<Class>& table);

// The same for an interface: its table is searched through the classes that implement it, so it has
// no accessor of its own.
#define ENGINE_DESCRIBED_INTERFACE(Class)                                                                 \
  static const ::engine::PropertyTable& StaticProperties() { return ::engine::PropertyTableOf<Class>(); } \
  static void Describe(::engine::PropertyTableBuilder<Class>& table);
