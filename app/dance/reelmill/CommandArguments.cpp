/*
 * Splits a template line into arguments and fills its placeholders without ever splitting the
 * result again. Parse makes one template piece per argument. Replace and ReplaceText swap or cut
 * those pieces and mark inserted text, so later searches pass over it. Argv and ToDisplayText join
 * the pieces again for the program and for the log. Values are checked before an argument is
 * touched, so a refused value leaves the object unchanged.
 */
#include "app/dance/reelmill/CommandArguments.h"

#include "engine/core/Exceptions.h"

namespace Reelmill {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Characters that need no quotes in a log line.
bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-_./:=,+@%").find(c) != std::string_view::npos;
}

}  // namespace

std::string CommandArguments::Argument::Text() const {
  std::string text;
  for (const auto& p : pieces) text += p.text;
  return text;
}

// Holds only while the argument is one uncut template piece: "{A}" passes, "x{A}" does not.
bool CommandArguments::Argument::IsExactly(std::string_view placeholder) const {
  return pieces.size() == 1 && pieces.front().fromTemplate && pieces.front().text == placeholder;
}

CommandArguments CommandArguments::Parse(std::string_view line) {
  // Line continuations first, as a shell or command prompt would read them.
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    bool continuation =
        (c == '\\' || c == '^') && ((i + 1 < line.size() && line[i + 1] == '\n') ||
                                    (i + 2 < line.size() && line[i + 1] == '\r' && line[i + 2] == '\n'));
    if (continuation) {
      // The blank separates what the line end separated. This pass knows no quotes, so inside a
      // quoted part the blank becomes argument text.
      text += ' ';
      i += line[i + 1] == '\r' ? std::size_t{2} : std::size_t{1};
    } else {
      text += c;
    }
  }
  CommandArguments result;
  std::string current;
  bool inArgument = false;
  bool wholeDoubleQuoted = false;
  int parts = 0;
  char quote = 0;
  auto finish = [&] {
    // The flag, not the text, decides whether an argument exists, so an empty pair of quotes still
    // yields an empty argument.
    if (!inArgument) return;
    Argument arg;
    arg.pieces.push_back({current, true});
    // Each quoted part and each unquoted character counts as one part: "{A}" in double quotes
    // gives 1, while "a"b gives 2 and is not wholly quoted.
    arg.doubleQuoted = wholeDoubleQuoted && parts == 1;
    result.arguments_.push_back(std::move(arg));
    current.clear();
    inArgument = false;
    wholeDoubleQuoted = false;
    parts = 0;
  };
  for (char c : text) {
    if (quote) {
      // Only the same quote character closes the part; a backslash before it has no effect.
      if (c == quote)
        quote = 0;
      else
        current += c;
      continue;
    }
    if (IsBlank(c)) {
      finish();
    } else if (c == '"' || c == '\'') {
      if (!inArgument) wholeDoubleQuoted = c == '"';
      ++parts;
      inArgument = true;
      quote = c;
    } else {
      if (!inArgument) wholeDoubleQuoted = false;
      ++parts;
      inArgument = true;
      current += c;
    }
  }
  if (quote) throw engine::ArgumentException(std::string("The command line has an unclosed ") + quote + " quote.");
  finish();
  return result;
}

// A NUL would cut the argument short where it is passed on as a C string.
void CommandArguments::CheckValue(std::string_view value) {
  if (value.find('\0') != std::string_view::npos || value.find('\n') != std::string_view::npos ||
      value.find('\r') != std::string_view::npos)
    throw engine::ArgumentException("A command value holds a NUL or line end: " + Quote(value));
}

void CommandArguments::Replace(std::string_view placeholder, const std::vector<std::string>& values, bool quoted) {
  for (const auto& v : values) CheckValue(v);
  std::vector<Argument> result;
  for (auto& arg : arguments_) {
    if (arg.IsExactly(placeholder) && arg.doubleQuoted == quoted) {
      // With no values the argument disappears.
      for (const auto& v : values) result.push_back(Argument{{{v, false}}, false});
      continue;
    }
    result.push_back(std::move(arg));
  }
  arguments_ = std::move(result);
  if (quoted) return;
  // What is left takes the joined text: for the values -an and -sn, a bare {F} has become two
  // arguments, but a double-quoted "{F}" becomes the single argument "-an -sn".
  std::string joined;
  for (const auto& v : values) joined += (joined.empty() ? "" : " ") + v;
  ReplaceText(placeholder, joined);
}

void CommandArguments::ReplaceText(std::string_view placeholder, std::string_view value) {
  CheckValue(value);
  // An empty placeholder would be found at the same place forever.
  if (placeholder.empty()) return;
  for (auto& arg : arguments_) {
    std::vector<Piece> pieces;
    for (auto& piece : arg.pieces) {
      if (!piece.fromTemplate) {
        pieces.push_back(std::move(piece));
        continue;
      }
      std::size_t from = 0;
      std::size_t at = 0;
      // With {A} replaced by 1, "x={A}y" becomes the pieces "x=", "1" and "y"; only the outer two
      // stay open to later searches.
      while ((at = piece.text.find(placeholder, from)) != std::string::npos) {
        if (at > from) pieces.push_back({piece.text.substr(from, at - from), true});
        pieces.push_back({std::string(value), false});
        from = at + placeholder.size();
      }
      if (from < piece.text.size()) pieces.push_back({piece.text.substr(from), true});
      // An argument made of the placeholder alone stays an argument, even an empty one.
      if (from == 0 && piece.text.empty()) pieces.push_back(std::move(piece));
    }
    arg.pieces = std::move(pieces);
  }
}

bool CommandArguments::Contains(std::string_view placeholder) const {
  for (const auto& arg : arguments_)
    for (const auto& piece : arg.pieces)
      if (piece.fromTemplate && piece.text.find(placeholder) != std::string::npos) return true;
  return false;
}

std::vector<std::string> CommandArguments::Argv() const {
  std::vector<std::string> argv;
  argv.reserve(arguments_.size());
  for (const auto& arg : arguments_) argv.push_back(arg.Text());
  return argv;
}

std::string CommandArguments::Quote(std::string_view argument) {
  // An empty argument counts as not plain and shows as '', so it stays visible in the log.
  bool plain = !argument.empty();
  for (char c : argument) plain = plain && IsPlain(c);
  if (plain) return std::string(argument);
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string CommandArguments::ToDisplayText() const {
  std::string text;
  for (const auto& arg : arguments_) text += (text.empty() ? "" : " ") + Quote(arg.Text());
  return text;
}

}  // namespace Reelmill
