/*
 * Decides whether a URL may be fetched by cutting it into scheme, authority and host by hand, and
 * returns the first objection found.
 */
#include "platform/net/WebRequestSettings.h"

#include "platform/net/AsciiText.h"

namespace platform {

std::optional<std::string> WebRequestSettings::RefusalOf(std::string_view url) const {
  if (url.empty()) return "the URL is empty";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "the URL holds a space or a control character";
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return "the URL has no scheme";
  const std::string scheme = AsciiText::Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // In "listed@other" the real host is "other", so such forms are refused before the host is
  // compared.
  if (authority.find('@') != std::string_view::npos) return "the URL carries user credentials";
  // The host is the authority without its port; a bracketed IPv6 address keeps its brackets.
  std::string_view host = authority;
  // "[::1]:8080" gives "[::1]" and "name:8080" gives "name".
  if (!host.empty() && host.front() == '[') {
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return "the URL names no host";
  if (scheme == "https") return std::nullopt;
  if (scheme == "http") {
    // The whole host must match: an entry does not cover its subdomains, it covers every port, and
    // an IPv6 entry needs its brackets.
    const std::string wanted = AsciiText::Lower(host);
    for (const std::string& allowed : httpAllowedHosts)
      if (AsciiText::Lower(allowed) == wanted) return std::nullopt;
    return "plain http is not allowed for the host " + std::string(host);
  }
  return "the scheme \"" + scheme + "\" is not allowed";
}

}  // namespace platform
