#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/CultureInfo.h"
#include "engine/text/FormatArg.h"

namespace engine {

// Composite formatting as .NET's string.Format: literal text with format items
// "{index[,alignment][:format]}", "{{" and "}}" for the braces themselves. An alignment pads the
// item with spaces to that many UTF-16 units, on the left when positive and on the right when
// negative; the format goes to the argument's own type (see FormatArg).
class TextFormat {
 public:
  TextFormat() = delete;

  // The pattern filled in with the arguments in the current culture (see CultureInfo::Current).
  template <class... Args>
  static std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(CultureInfo::Current(), pattern, std::vector<FormatArg>{FormatArg(args)...});
  }

  // The pattern filled in with the arguments in `culture`.
  template <class... Args>
  static std::string Format(const CultureInfo& culture, std::string_view pattern, const Args&... args) {
    return FormatList(culture, pattern, std::vector<FormatArg>{FormatArg(args)...});
  }

  // The pattern filled in with `args`. Where .NET would throw (an unclosed or stray brace, a bad
  // index, an index past the arguments, a format the argument's type does not have), the item is
  // left as it is written, the rest is still filled in, and the error goes to the log. Never throws.
  static std::string FormatList(const CultureInfo& culture, std::string_view pattern, std::span<const FormatArg> args);

  // The pattern filled in with `args`, or nothing when it has any of the faults above; `error`, when
  // given, then receives a description of the first one.
  static std::optional<std::string> TryFormat(const CultureInfo& culture, std::string_view pattern,
                                              std::span<const FormatArg> args, std::string* error = nullptr);
};

}  // namespace engine
