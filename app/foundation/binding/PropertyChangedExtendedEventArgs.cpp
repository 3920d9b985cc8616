#include "app/foundation/binding/PropertyChangedExtendedEventArgs.h"

#include <mutex>
#include <functional>
#include <string>
#include <unordered_set>

namespace Lumard::Binding {

std::string_view InternPropertyName(std::string_view name) {
  // Never destroyed: arguments kept by objects that outlive static destruction still read their name.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Names {
    std::mutex guard;
    // The nodes of an unordered set do not move, so views of its strings stay valid.
    std::unordered_set<std::string, Hash, std::equal_to<>> texts;
  };
  static Names* names = new Names;
  std::lock_guard lock(names->guard);
  auto found = names->texts.find(name);
  if (found == names->texts.end()) found = names->texts.emplace(name).first;
  return *found;
}

}  // namespace Lumard::Binding
