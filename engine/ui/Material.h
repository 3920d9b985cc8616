#pragma once

#include <map>
#include <string>

namespace engine {

// A material as the UI model sees it: a name and float properties by name. Drawing reads the
// properties; animations set them on a renderer's own instance.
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
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }

 private:
  std::string name_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
