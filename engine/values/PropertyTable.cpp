/*
 * Finds bindable properties by name through linked tables and reads them as Values. GetProperty
 * starts at the object's most-derived table, and PropertyNameChecks uses the same search to report
 * announced names that are not declared.
 */
#include "engine/values/PropertyTable.h"

#include <mutex>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

const PropertyTable& Described::Properties() const { return StaticProperties(); }

const PropertyTable& Described::StaticProperties() {
  // The root of every chain: no properties.
  static const PropertyTable table("Described");
  return table;
}

const PropertyTable::Property* PropertyTable::FindOwn(std::string_view name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

const PropertyTable::Property* PropertyTable::Find(std::string_view name) const {
  // The whole base chain is tried before the interfaces, so a property of a distant base hides one
  // of the same name on an interface of the most-derived class.
  for (const PropertyTable* t = this; t; t = t->base_)
    if (const Property* p = t->FindOwn(name)) return p;
  for (const PropertyTable* t = this; t; t = t->base_)
    for (const PropertyTable* i : t->interfaces_)
      if (const Property* p = i->Find(name)) return p;
  return nullptr;
}

std::optional<Value> PropertyTable::TryGet(const Described& object, std::string_view name) const {
  const Property* p = Find(name);
  if (!p) return std::nullopt;
  // A static property ignores the object, so class-wide values can be read through an instance
  // too.
  return p->IsStatic() ? p->getStatic() : p->get(object);
}

std::optional<Value> PropertyTable::TryGetStatic(std::string_view name) const {
  const Property* p = Find(name);
  if (!p || !p->IsStatic()) return std::nullopt;
  return p->getStatic();
}

#ifdef NDEBUG
std::atomic<bool> PropertyNameChecks::enabled_{false};
#else
std::atomic<bool> PropertyNameChecks::enabled_{true};
#endif

void PropertyNameChecks::Check(const Described& object, std::string_view name) {
  const PropertyTable& table = object.Properties();
  if (&table == &Described::StaticProperties()) return;
  static std::mutex guard;
  static std::map<const std::type_info*, std::set<std::string, std::less<>>> checked;
  const std::type_info& type = typeid(object);
  {
    // The name is recorded before the table is searched, so a missing property is logged once and
    // not at each change. The lock covers only this bookkeeping, not the search or the logging.
    std::lock_guard lock(guard);
    auto& names = checked[&type];
    if (names.find(name) != names.end()) return;
    names.emplace(name);
  }
  if (table.Find(name)) return;
  Log::Error(
      "{} announced a change of \"{}\", which its property table does not declare; bound views will not "
      "follow it.",
      TypeName(type), name);
}

std::optional<Value> GetProperty(const Described& object, std::string_view name) {
  return object.Properties().TryGet(object, name);
}

}  // namespace engine
