#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"

namespace engine {

// A material as the UI model sees it: a name and float and colour properties by name. Drawing reads
// the properties (the colour "_Color" tints every graphic that uses the material); animations set
// them on a renderer's own instance. A change of a property has the screen redrawn.
class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }

  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
  // The property's value, 0 when the material has no such property.
  float GetFloat(const std::string& property) const;
  // Sets (or adds) a property.
  void SetFloat(const std::string& property, float value);

  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  // The colour property's value, transparent black when the material has no such property.
  Color GetColor(const std::string& property) const;
  // Sets (or adds) a colour property.
  void SetColor(const std::string& property, Color value);

 private:
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace engine
