#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Lumard::Cache {

// Turns downloaded and cached bytes into UTF-8 text (through iconv).
class TextDecoding {
 public:
  TextDecoding() = delete;

  // The bytes in the named character set (any name iconv knows, such as "iso-8859-1" or
  // "windows-1252") as UTF-8; UTF-8 when no set is named; a UTF-8 byte-order mark is dropped.
  // Nothing when the set is unknown or the bytes are not valid in it.
  static std::optional<std::string> ToUtf8(std::span<const std::uint8_t> bytes, std::string_view charset);
  // The bytes of a stored text file: UTF-8 unless a byte-order mark says UTF-16; nothing when they
  // are not valid text in that encoding.
  static std::optional<std::string> FileTextToUtf8(std::span<const std::uint8_t> bytes);
};

}  // namespace Lumard::Cache
