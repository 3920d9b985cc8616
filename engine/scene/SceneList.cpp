/*
 * Keeps scenes in the order they were added, so a scene's index is its position and the first of
 * equal names is found.
 */
#include "engine/scene/SceneList.h"

namespace engine {

SceneList& SceneList::Add(std::string name, Builder build) {
  entries_.push_back({std::move(name), std::move(build)});
  return *this;
}

std::optional<int> SceneList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace engine
