#include "engine/font/RichTextParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/font/Utf8.h"

namespace engine {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte value of two hexadecimal digits at `s`, or -1.
int HexByte(std::string_view s) {
  const int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The colour names of HTML's basic palette, with the few extra names that rich texts commonly use.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},    {"transparent", 0x000000},
}};

// What a tag says, before it is applied: its name in lower case, whether it closes, and its value.
struct Tag {
  std::string name;
  bool closing = false;
  bool hasValue = false;
  std::string_view value;
};

// Reads the tag whose '<' is at `start`; on success sets `end` past its '>'. A tag is '<', an
// optional '/', a name of ASCII letters, then nothing, '/' (br only), or '=' and a value that is
// either quoted (and then ends the tag) or runs to the '>'.
std::optional<Tag> ReadTag(std::string_view text, std::size_t start, std::size_t& end) {
  std::size_t p = start + 1;
  const std::size_t limit = std::min(text.size(), start + RichTextParser::MaxTagLength);
  Tag tag;
  if (p < limit && text[p] == '/') tag.closing = true, ++p;
  const std::size_t nameStart = p;
  while (p < limit && ((text[p] >= 'a' && text[p] <= 'z') || (text[p] >= 'A' && text[p] <= 'Z'))) ++p;
  if (p == nameStart || p >= limit) return std::nullopt;
  for (std::size_t i = nameStart; i < p; ++i) tag.name += Lower(text[i]);
  if (text[p] == '>') {
    end = p + 1;
    return tag;
  }
  if (text[p] == '/' && !tag.closing && p + 1 < limit && text[p + 1] == '>') {
    if (tag.name != "br") return std::nullopt;
    end = p + 2;
    return tag;
  }
  if (text[p] != '=' || tag.closing) return std::nullopt;
  ++p;
  tag.hasValue = true;
  if (p < limit && text[p] == '"') {
    // The search stays within the tag's limit, so that unclosed quotes cannot make parsing quadratic.
    const std::size_t close = text.substr(0, limit).find('"', p + 1);
    if (close == std::string_view::npos || close + 1 >= limit || text[close + 1] != '>') return std::nullopt;
    tag.value = text.substr(p + 1, close - p - 1);
    end = close + 2;
  } else {
    const std::size_t valueStart = p;
    while (p < limit && text[p] != '>' && text[p] != '<' && text[p] != '"' && text[p] != '\n') ++p;
    if (p >= limit || text[p] != '>') return std::nullopt;
    tag.value = text.substr(valueStart, p - valueStart);
    end = p + 1;
  }
  if (tag.value.empty()) return std::nullopt;
  return tag;
}

// The running state of one parse: the open tags of every kind and the styles made so far.
class ParseState {
 public:
  ParseState(const RichTextParser::Options& options, ParsedText& out) : out_(out) {
    base_.bold = HasStyle(options.style, FontStyles::Bold);
    base_.italic = HasStyle(options.style, FontStyles::Italic);
    base_.underline = HasStyle(options.style, FontStyles::Underline);
    base_.strikethrough = HasStyle(options.style, FontStyles::Strikethrough);
    // The layout reports absurd font sizes; here they only must not poison the sizes of tags.
    base_.size = options.fontSize > 0 ? std::min(options.fontSize, RichTextParser::MaxTagSize) : 0;
    // Style 0 is always the label's own, so an empty text still has the metrics of its first line.
    out_.styles.push_back(base_);
  }

  void Emit(char32_t code, int sourceIndex, int sourceLength) {
    // The style changes only with a tag, so it is looked up once per tag, not per character.
    if (style_ < 0) style_ = StyleIndex();
    out_.characters.push_back({code, style_, sourceIndex, sourceLength});
  }

  // Applies a tag; false when it is malformed, unknown or closes nothing, so it shows as text.
  bool Apply(const Tag& tag) {
    style_ = -1;
    const std::string& n = tag.name;
    if (tag.closing) return Close(n);
    const bool flag = n == "b" || n == "i" || n == "u" || n == "s";
    if (flag || n == "sub" || n == "sup" || n == "br" || n == "noparse") {
      if (tag.hasValue) return false;
      if (flag) ++Counter(n);
      if (n == "sub") scripts_.push_back(ScriptPosition::Subscript);
      if (n == "sup") scripts_.push_back(ScriptPosition::Superscript);
      if (n == "noparse") noparse_ = true;
      return true;
    }
    if (!tag.hasValue) return false;
    if (n == "color") {
      auto color = RichTextParser::ParseColor(tag.value);
      if (!color) return false;
      colors_.push_back(*color);
    } else if (n == "size") {
      auto size = RichTextParser::ParseSize(tag.value, CurrentSize());
      if (!size) return false;
      sizes_.push_back(*size);
    } else if (n == "alpha") {
      if (tag.value.size() != 3 || tag.value[0] != '#' || HexByte(tag.value.substr(1)) < 0) return false;
      alphas_.push_back(static_cast<float>(HexByte(tag.value.substr(1))) / 255.0f);
    } else if (n == "link") {
      links_.push_back(static_cast<int>(out_.links.size()));
      out_.links.emplace_back(tag.value);
    } else {
      return false;
    }
    return true;
  }

  bool LineBreakTag(const Tag& tag) const { return !tag.closing && tag.name == "br"; }
  bool InNoparse() const { return noparse_; }
  void EndNoparse() { noparse_ = false; }

 private:
  bool Close(const std::string& n) {
    if (n == "b" || n == "i" || n == "u" || n == "s") {
      if (Counter(n) == 0) return false;
      --Counter(n);
      return true;
    }
    if (n == "sub" || n == "sup") {
      const auto kind = n == "sub" ? ScriptPosition::Subscript : ScriptPosition::Superscript;
      const auto it = std::find(scripts_.rbegin(), scripts_.rend(), kind);
      if (it == scripts_.rend()) return false;
      scripts_.erase(std::next(it).base());
      return true;
    }
    if (n == "color") return Pop(colors_);
    if (n == "size") return Pop(sizes_);
    if (n == "alpha") return Pop(alphas_);
    if (n == "link") return Pop(links_);
    return false;
  }

  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  int& Counter(const std::string& n) { return n == "b" ? bold_ : n == "i" ? italic_ : n == "u" ? underline_ : strike_; }
  float CurrentSize() const { return sizes_.empty() ? base_.size : sizes_.back(); }

  int StyleIndex() {
    CharacterStyle style = base_;
    style.bold |= bold_ > 0;
    style.italic |= italic_ > 0;
    style.underline |= underline_ > 0;
    style.strikethrough |= strike_ > 0;
    if (!scripts_.empty()) style.script = scripts_.back();
    style.size = CurrentSize();
    if (!colors_.empty()) style.color = colors_.back();
    if (!alphas_.empty()) style.alpha = alphas_.back();
    if (!links_.empty()) style.link = links_.back();
    auto& styles = out_.styles;
    const auto it = std::find(styles.begin(), styles.end(), style);
    if (it != styles.end()) return static_cast<int>(it - styles.begin());
    styles.push_back(style);
    return static_cast<int>(styles.size()) - 1;
  }

  ParsedText& out_;
  CharacterStyle base_;
  int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0;
  std::vector<ScriptPosition> scripts_;
  std::vector<engine::Color> colors_;
  std::vector<float> sizes_;
  std::vector<float> alphas_;
  std::vector<int> links_;
  bool noparse_ = false;
  int style_ = 0;  // the index of the current style, or -1 after a tag changed it
};

// Control characters other than tabs and newlines have no glyph worth showing.
bool Shown(char32_t code) { return code == '\n' || code == '\t' || (code >= 0x20 && code != 0x7F); }

// Whether `text` continues at `pos` with `word`, in any case.
bool StartsWithAt(std::string_view text, std::size_t pos, std::string_view word) {
  return pos + word.size() <= text.size() && EqualsIgnoringCase(text.substr(pos, word.size()), word);
}

}  // namespace

std::optional<engine::Color> RichTextParser::ParseColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    std::array<int, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
      channels[i] = HexByte(value.substr(1 + i * 2));
      if (channels[i] < 0) return std::nullopt;
    }
    return engine::Color::FromBytes(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                                    static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
  }
  for (const auto& named : kNamedColors) {
    if (!EqualsIgnoringCase(named.name, value)) continue;
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>((named.rgb >> shift) & 0xFF); };
    return engine::Color::FromBytes(byte(16), byte(8), byte(0), named.name == "transparent" ? 0 : 255);
  }
  return std::nullopt;
}

std::optional<float> RichTextParser::ParseSize(std::string_view value, float current) {
  enum class Kind { Absolute, Relative, Percent } kind = Kind::Absolute;
  bool negative = false;
  if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
    kind = Kind::Relative;
    negative = value[0] == '-';
    value.remove_prefix(1);
  }
  if (value.size() > 2 && value.substr(value.size() - 2) == "px") {
    value.remove_suffix(2);
  } else if (!value.empty() && value.back() == '%') {
    if (kind == Kind::Relative) return std::nullopt;
    kind = Kind::Percent;
    value.remove_suffix(1);
  }
  // Plain decimals only: from_chars alone would also take "inf", "nan" and exponents.
  if (value.empty() || value.size() > 16 || value.front() == '.' || value.back() == '.' ||
      std::count(value.begin(), value.end(), '.') > 1 ||
      !std::all_of(value.begin(), value.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return std::nullopt;
  float number = 0;
  if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc()) return std::nullopt;
  float size = kind == Kind::Absolute  ? number
               : kind == Kind::Percent ? current * number / 100.0f
                                       : current + (negative ? -number : number);
  if (size < 0) size = 0;
  if (size > MaxTagSize) {
    Log::Warning("Rich text: size {} is larger than {}; using {}", size, MaxTagSize, MaxTagSize);
    size = MaxTagSize;
  }
  return size;
}

std::string RichTextParser::Escape(std::string_view plain) {
  std::string out;
  std::size_t pos = 0;
  while (pos < plain.size()) {
    if (plain[pos] == '<') {
      out += "&lt;";
      ++pos;
      continue;
    }
    // No run holds a '<', so none can hold the closing tag of its noparse.
    const std::size_t end = std::min(plain.find('<', pos), plain.size());
    out += "<noparse>";
    out.append(plain.substr(pos, end - pos));
    out += "</noparse>";
    pos = end;
  }
  return out;
}

ParsedText RichTextParser::Parse(std::string_view text, const Options& options) {
  ParsedText out;
  out.characters.reserve(text.size());
  ParseState state(options, out);
  int unit = 0;  // the UTF-16 position of `pos` in the source
  const auto units = [&](std::size_t from, std::size_t to) { return Utf8::Utf16Length(text.substr(from, to - from)); };
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (options.richText && state.InNoparse()) {
      // Inside noparse everything up to the closing tag is literal, escapes included.
      std::size_t close = pos;
      while (close < text.size() && !StartsWithAt(text, close, "</noparse>")) ++close;
      while (pos < close) {
        const char32_t code = Utf8::Decode(text, pos);
        const int length = Utf8::Utf16Units(code);
        if (Shown(code)) state.Emit(code, unit, length);
        unit += length;
      }
      if (close < text.size()) pos += 10, unit += 10;
      state.EndNoparse();
      continue;
    }
    if (options.richText && c == '<') {
      std::size_t end = 0;
      if (auto tag = ReadTag(text, pos, end); tag && state.Apply(*tag)) {
        const int length = units(pos, end);
        if (state.LineBreakTag(*tag)) state.Emit('\n', unit, length);
        unit += length;
        pos = end;
        continue;
      }
    }
    if (options.richText && c == '&' && (text.substr(pos, 4) == "&lt;" || text.substr(pos, 4) == "&gt;")) {
      state.Emit(text[pos + 1] == 'l' ? U'<' : U'>', unit, 4);
      pos += 4, unit += 4;
      continue;
    }
    if (c == '\r') {
      const int length = pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
      state.Emit('\n', unit, length);
      pos += static_cast<std::size_t>(length), unit += length;
      continue;
    }
    // An invalid byte decodes as U+FFFD, one unit, as Utf16Length counts it.
    const char32_t code = Utf8::Decode(text, pos);
    const int length = Utf8::Utf16Units(code);
    if (Shown(code)) state.Emit(code, unit, length);
    unit += length;
  }
  return out;
}

}  // namespace engine
