/*
 * Turns bytes into valid UTF-8 or nothing. One entry point picks the encoding from a given name,
 * the other from the leading bytes; UTF-8 then gets a plain check, anything else goes through
 * iconv, and both routes end in the same validity test.
 */
#include "app/foundation/cache/TextDecoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "engine/serialization/Utf8.h"

namespace Lumard::Cache {

namespace {

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<std::string> Utf8(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!engine::IsValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> Convert(std::span<const std::uint8_t> bytes, const std::string& from) {
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  // iconv reports a failed open by this very value.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;  // NOLINT(performance-no-int-to-ptr)
  std::string out;
  std::vector<char> input(bytes.begin(), bytes.end());
  char* in = input.data();
  std::size_t inLeft = input.size();
  char buffer[4096];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    // A full buffer (E2BIG) is no failure: iconv has moved in and inLeft past what it converted,
    // so the next round goes on from there with the buffer emptied.
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;  // an invalid or cut-off sequence
      break;
    }
  }
  // A null input makes iconv write out whatever it still holds, which stateful character sets can
  // need at the end.
  if (ok) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  }
  iconv_close(cd);
  if (!ok || !engine::IsValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> TextDecoding::ToUtf8(std::span<const std::uint8_t> bytes, std::string_view charset) {
  std::string name(charset);
  // Folds ASCII letters only, so "UTF-8" takes the direct route whatever the locale.
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (name.empty() || name == "utf-8" || name == "utf8") return Utf8(AsText(bytes));
  return Convert(bytes, name);
}

std::optional<std::string> TextDecoding::FileTextToUtf8(std::span<const std::uint8_t> bytes) {
  // The mark is cut off because a name with a fixed byte order would keep it as text: FF FE 41 00
  // passes on 41 00 and gives "A".
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return Convert(bytes.subspan(2), "UTF-16LE");
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return Convert(bytes.subspan(2), "UTF-16BE");
  return Utf8(AsText(bytes));
}

}  // namespace Lumard::Cache
