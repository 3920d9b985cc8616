#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace quor {

// One entry of a language's asset table: a key and the asset (a sprite, a sound) shown for it.
struct LocalizedAsset {
  std::string key;
  std::shared_ptr<const void> asset;
  const std::type_info* type = nullptr;  // the asset's exact type

  template <class T>
  static LocalizedAsset Of(std::string key, std::shared_ptr<T> asset) {
    return {std::move(key), std::shared_ptr<const void>(std::move(asset)), &typeid(T)};
  }

  // The asset when it is of type T (exactly), else null.
  template <class T>
  std::shared_ptr<T> As() const {
    if (!asset || !type || *type != typeid(T)) return nullptr;
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(asset));
  }
};

}  // namespace quor
