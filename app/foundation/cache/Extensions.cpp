/*
 * Implements the cache's small helpers for assets and texts. Those that take a handle or an
 * optional text accept none, and number parsing is passed on to the binding extensions.
 */
#include "app/foundation/cache/Extensions.h"

#include "app/foundation/binding/Extensions.h"
#include "engine/text/TextCompare.h"

namespace Lumard::Cache {

void Extensions::UnloadFromMemory(const std::shared_ptr<engine::Texture>& texture) {
  if (texture) texture->Destroy();
}

void Extensions::UnloadFromMemory(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) clip->Destroy();
}

std::optional<std::string> Extensions::FirstCharToUpper(std::optional<std::string> text) {
  if (!text || text->empty()) return text;
  // The first character is one UTF-8 sequence; its upper-case form may be longer or shorter.
  const unsigned char lead = static_cast<unsigned char>((*text)[0]);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so a text starting C3 A9 has a
  // 2-byte first character. A stray continuation byte counts as 1.
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
  // Clamps a sequence cut off by the text's end: a lone 0xE2 asks for 3 bytes but gives 1.
  const std::size_t n = std::min(length, text->size());
  return engine::TextCompare::ToUpperInvariant(std::string_view(*text).substr(0, n)) + text->substr(n);
}

std::optional<float> Extensions::ParseOrNull(std::string_view text) { return Binding::Extensions::ParseOrNull(text); }

std::shared_ptr<engine::Sprite> Extensions::ConvertToSprite(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->IsDestroyed()) return nullptr;
  return engine::Sprite::Create(
      texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())), {0, 0});
}

}  // namespace Lumard::Cache
