#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/graphics/Sprite.h"

namespace quor {

// The profile icons shipped with the app: "Icons/<id>.png" in the assets folder, read once per run.
class ProfileIcons {
 public:
  // The largest icon file read.
  static constexpr std::size_t MaxFileBytes = std::size_t{4} * 1024 * 1024;

  // The icon with this id, or null with a warning when the id is not decimal digits (it never
  // becomes a path then), the file is missing or it is no readable PNG. Main thread.
  static std::shared_ptr<engine::Sprite> Load(std::string_view iconId);
};

}  // namespace quor
