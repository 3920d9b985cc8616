#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Class-wide state kept per runtime context, one slot per type: singleton slots, settings that cross
// scene loads, platform services, caches. Slots are destroyed in reverse order of creation when the
// context ends, so a fresh context never sees an earlier one's state.
class ContextStore {
 public:
  ContextStore() = default;
  ContextStore(const ContextStore&) = delete;
  ContextStore& operator=(const ContextStore&) = delete;
  ~ContextStore() { Clear(); }

  // The slot of type T, made with its default constructor on first use.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto made = std::make_shared<T>();
    T& ref = *made;
    entries_.push_back({std::type_index(typeid(T)), std::move(made)});
    return ref;
  }

  // The slot of type T, or null when none was made or set.
  template <class T>
  T* Find() const {
    for (const auto& e : entries_)
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.value.get());
    return nullptr;
  }

  // Puts a value into the slot of type T, replacing what was there.
  template <class T>
  void Set(std::shared_ptr<T> value) {
    for (auto& e : entries_)
      if (e.type == std::type_index(typeid(T))) {
        e.value = std::move(value);
        return;
      }
    entries_.push_back({std::type_index(typeid(T)), std::move(value)});
  }

  // Empties the slot of type T.
  template <class T>
  void Remove() {
    std::erase_if(entries_, [](const Entry& e) { return e.type == std::type_index(typeid(T)); });
  }

  // Destroys every slot, newest first.
  void Clear() {
    while (!entries_.empty()) {
      auto value = std::move(entries_.back().value);
      entries_.pop_back();
      value.reset();
    }
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> value;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
