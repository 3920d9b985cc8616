/*
 * Keeps named float and colour values and requests a redraw when a set changes what is stored.
 * Lookups use find, so reading a missing property does not add it.
 */
#include "engine/ui/Material.h"

#include "engine/render/RedrawRequest.h"

namespace engine {

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  auto [it, added] = floats_.try_emplace(property, value);
  // A newly added property gets past this check and redraws, even when its value equals the
  // default that reads returned before.
  if (!added && it->second == value) return;
  it->second = value;
  RequestRedraw();
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::Clear() : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  auto [it, added] = colors_.try_emplace(property, value);
  if (!added && it->second == value) return;
  it->second = value;
  RequestRedraw();
}

}  // namespace engine
