#include "engine/values/PropertyTable.h"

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
  return p->IsStatic() ? p->getStatic() : p->get(object);
}

std::optional<Value> PropertyTable::TryGetStatic(std::string_view name) const {
  const Property* p = Find(name);
  if (!p || !p->IsStatic()) return std::nullopt;
  return p->getStatic();
}

std::optional<Value> GetProperty(const Described& object, std::string_view name) {
  return object.Properties().TryGet(object, name);
}

}  // namespace engine
