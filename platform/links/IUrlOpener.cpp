#include "platform/links/IUrlOpener.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IUrlOpener::IsOpenable(const std::string& url) {
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return false;
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return (lower.starts_with("https://") && url.size() > 8) || (lower.starts_with("http://") && url.size() > 7) ||
         (lower.starts_with("mailto:") && url.size() > 7);
}

}  // namespace platform
