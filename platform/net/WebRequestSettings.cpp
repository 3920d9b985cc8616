#include "platform/net/WebRequestSettings.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return out;
}

}  // namespace

std::optional<std::string> WebRequestSettings::RefusalOf(std::string_view url) const {
  if (url.empty()) return "the URL is empty";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "the URL holds a space or a control character";
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return "the URL has no scheme";
  const std::string scheme = Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return "the URL carries user credentials";
  // The host is the authority without its port; a bracketed IPv6 address keeps its brackets.
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return "the URL names no host";
  if (scheme == "https") return std::nullopt;
  if (scheme == "http") {
    const std::string wanted = Lower(host);
    for (const std::string& allowed : httpAllowedHosts)
      if (Lower(allowed) == wanted) return std::nullopt;
    return "plain http is not allowed for the host " + std::string(host);
  }
  return "the scheme \"" + scheme + "\" is not allowed";
}

}  // namespace platform
