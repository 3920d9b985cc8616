/*
 * Judges an address by its text alone: a known scheme with something after it.
 */
#include "platform/links/IUrlOpener.h"

#include <algorithm>

#include "platform/net/AsciiText.h"

namespace platform {

bool IUrlOpener::IsOpenable(const std::string& url) {
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return false;
  const std::string lower = AsciiText::Lower(std::string_view(url).substr(0, 8));
  return (lower.starts_with("https://") && url.size() > 8) || (lower.starts_with("http://") && url.size() > 7) ||
         (lower.starts_with("mailto:") && url.size() > 7);
}

}  // namespace platform
