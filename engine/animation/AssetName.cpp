/*
 * Refuses image names that could lead out of their folder, judging length, first character, ending
 * and characters.
 */
#include "engine/animation/AssetName.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace engine {

void AssetName::Check(const std::string& file, const std::string& where) {
  // The size test comes first, so file[0] is not read from an empty name.
  bool ok = file.size() > 4 && file.size() <= 128 && file[0] != '.' && file.ends_with(".png");
  for (char c : file) {
    bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    ok = ok && plain;
  }
  if (!ok) throw FormatException(fmt::format("{}: '{}' is not a plain .png file name", where, file));
}

}  // namespace engine
