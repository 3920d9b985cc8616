#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Scene;

// The scenes of the build, by index and by name; each is a builder that makes the scene's objects
// (inside a construction scope, as the active scene).
class SceneList {
 public:
  using Builder = std::function<void(const Scene&)>;

  SceneList& Add(std::string name, Builder build);
  int Count() const { return static_cast<int>(entries_.size()); }
  // The index of a scene by name, or none.
  std::optional<int> IndexOf(std::string_view name) const;
  const std::string& NameAt(int index) const { return entries_.at(static_cast<size_t>(index)).name; }
  const Builder& BuilderAt(int index) const { return entries_.at(static_cast<size_t>(index)).build; }

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
