#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit globally unique identifier, kept as its sixteen bytes in the order its text shows them.
class Guid {
 public:
  using Bytes = std::array<uint8_t, 16>;

  // The all-zero GUID.
  constexpr Guid() = default;
  constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

  // A new random GUID (version 4, standard variant) from a generator seeded with the system's
  // entropy, one per thread. Any thread.
  static Guid NewGuid();

  // The GUID a text names in any of the forms ToString writes ("D", "N", "B" or "P"), with
  // hexadecimal digits in either case and blanks around it; nothing for any other text.
  static std::optional<Guid> Parse(std::string_view text);
  // The GUID a text names in exactly the form `format`; nothing for another form or format.
  static std::optional<Guid> ParseExact(std::string_view text, std::string_view format);

  // The text in lower-case hexadecimal: "D" (also the empty format) 8-4-4-4-12 digits joined by
  // hyphens, "N" the 32 digits alone, "B" the "D" form in braces, "P" in parentheses. Nothing for
  // another format.
  std::optional<std::string> ToString(std::string_view format) const;
  // The "D" form.
  std::string ToString() const;

  const Bytes& ToBytes() const { return bytes_; }

  friend constexpr bool operator==(const Guid& a, const Guid& b) = default;
  friend constexpr auto operator<=>(const Guid& a, const Guid& b) = default;

 private:
  Bytes bytes_{};
};

}  // namespace engine
