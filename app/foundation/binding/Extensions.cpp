/*
 * Parses numbers in the invariant culture, so the device's regional decimal separator cannot
 * change a result.
 */
#include "app/foundation/binding/Extensions.h"

#include "engine/text/NumberParser.h"

namespace Lumard::Binding {

std::optional<float> Extensions::ParseOrNull(std::string_view text) {
  return engine::NumberParser::ParseSingle(text, engine::NumberStyles::Any, engine::CultureInfo::Invariant());
}

}  // namespace Lumard::Binding
