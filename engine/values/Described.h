#pragma once

namespace engine {

class PropertyTable;

// Base of every class whose bindable properties can be read by name: observable components, data
// records and the interfaces they implement. It is inherited virtually, so a class that implements
// several described interfaces is still one described object. The table itself is declared with
// ENGINE_DESCRIBED (see PropertyTable.h).
class Described {
 public:
  virtual ~Described() = default;

  // The property table of this object's most-derived described class; an empty table when the
  // class declares none.
  virtual const PropertyTable& Properties() const;
  // The root table of every chain; it holds no properties.
  static const PropertyTable& StaticProperties();

 protected:
  Described() = default;
  Described(const Described&) = default;
  Described& operator=(const Described&) = default;
};

}  // namespace engine
