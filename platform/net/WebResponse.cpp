/*
 * Looks up response headers and takes the content type apart. MediaType and Charset both start
 * from Header, so a repeated content type counts by its first line only.
 */
#include "platform/net/WebResponse.h"

#include "platform/net/AsciiText.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> WebResponse::Header(std::string_view name) const {
  const std::string wanted = AsciiText::Lower(name);
  // Only the wanted name is lowered here; the stored names must already be in lower case to match.
  for (const auto& [key, value] : headers)
    if (key == wanted) return value;
  return std::nullopt;
}

std::string WebResponse::MediaType() const {
  const std::optional<std::string> type = Header("content-type");
  if (!type) return {};
  std::string_view view(*type);
  return AsciiText::Lower(Trim(view.substr(0, view.find(';'))));
}

std::optional<std::string> WebResponse::Charset() const {
  const std::optional<std::string> type = Header("content-type");
  if (!type) return std::nullopt;
  std::string_view rest(*type);
  // Each round drops everything up to the next semicolon. From text/html; charset="UTF-8" it reads
  // the parameter charset="UTF-8" and returns "utf-8".
  for (std::size_t semicolon = rest.find(';'); semicolon != std::string_view::npos; semicolon = rest.find(';')) {
    rest.remove_prefix(semicolon + 1);
    std::string_view parameter = Trim(rest.substr(0, rest.find(';')));
    const std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos || AsciiText::Lower(Trim(parameter.substr(0, equals))) != "charset") continue;
    std::string_view value = Trim(parameter.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The first charset parameter decides, even when it is empty.
    if (value.empty()) return std::nullopt;
    return AsciiText::Lower(value);
  }
  return std::nullopt;
}

}  // namespace platform
