#include "app/dance/OverlayElementData.h"

#include "engine/animation/JsonFields.h"
#include "engine/core/Exceptions.h"

namespace quor {

std::optional<engine::Color> OverlayElementData::ParseColor(std::string_view text) {
  // Only the opaque form: a text colour has no transparency of its own.
  if (text.size() != 7) return std::nullopt;
  try {
    return engine::JsonFields::ParseColor(std::string(text), "overlay text colour");
  } catch (const engine::FormatException&) {
    return std::nullopt;
  }
}

}  // namespace quor
