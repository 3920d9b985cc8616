#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Reelmill {

// An ffmpeg command line kept as its arguments, so that file names, times and filter texts put into
// it stay exactly the arguments they were meant to be. A template line is split once: line ends and
// blanks separate arguments, a part between single or double quotes belongs to one argument (the
// quotes themselves are dropped), and a backslash or caret at a line end continues the line.
// Placeholders ("{OUTPUT_FILE_NAME}") are then replaced inside the template's own text only: what a
// replacement puts in is never scanned for placeholders again nor split.
class CommandArguments {
 public:
  CommandArguments() = default;

  // The arguments of a template line; throws engine::ArgumentException for an unclosed quote.
  static CommandArguments Parse(std::string_view line);

  // Replaces each argument that is exactly `placeholder` (written without quotes, or with them when
  // `quoted`) by `values`, zero or more arguments; a placeholder inside a longer argument takes the
  // values joined by blanks as text. Values holding NUL or line ends are refused with
  // engine::ArgumentException.
  void Replace(std::string_view placeholder, const std::vector<std::string>& values, bool quoted = false);
  // Replaces every occurrence of `placeholder` in the template's text by `value`, as text (an
  // argument that is the placeholder alone becomes `value`, even when blank).
  void ReplaceText(std::string_view placeholder, std::string_view value);
  // Replaces only arguments that are exactly the placeholder between double quotes in the template.
  void ReplaceQuoted(std::string_view placeholder, const std::vector<std::string>& values) {
    Replace(placeholder, values, true);
  }

  // Whether the template's text still holds this placeholder somewhere.
  bool Contains(std::string_view placeholder) const;
  bool Empty() const { return arguments_.empty(); }

  // The arguments as the program gets them.
  std::vector<std::string> Argv() const;
  // The arguments for a log line: each one that holds anything but plain characters is put between
  // single quotes (a quote inside written '\''), so a reader sees exactly where each begins and ends.
  std::string ToDisplayText() const;
  static std::string Quote(std::string_view argument);

 private:
  struct Piece {
    std::string text;
    bool fromTemplate = true;  // only template text is searched for placeholders
  };
  struct Argument {
    std::vector<Piece> pieces;
    bool doubleQuoted = false;  // the whole argument was one double-quoted part of the template
    std::string Text() const;
    bool IsExactly(std::string_view placeholder) const;
  };
  static void CheckValue(std::string_view value);

  std::vector<Argument> arguments_;
};

}  // namespace Reelmill
