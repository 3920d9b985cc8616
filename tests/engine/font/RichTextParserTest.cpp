/*
 * Checks the rich text parser by turning its result back into a readable string and comparing that
 * with tables of inputs. Parse runs the parser and hands the result to Describe, which writes the
 * visible characters and puts each run's style in braces behind it. A malformed tag has to show as
 * it was typed, so there the expected string is the input itself. Other tests read the parsed
 * characters directly, for their UTF-16 source positions and for the effect of escaped text, and
 * the last one counts UTF-16 units in valid and invalid UTF-8.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/font/RichTextParser.h"
#include "engine/font/Utf8.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace {

using engine::ParsedText;
using engine::RichTextParser;

std::string Hex(engine::Color c) {
  // Rounding matters because a channel times 255 can land just below its whole number, and cutting
  // it off would then show a value one too low.
  const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// The visible text in runs of one style, each run followed by what sets it apart from plain text,
// such as "bold{b} plain" or "H2{sub}O".
std::string Describe(const ParsedText& parsed, float baseSize) {
  std::string out;
  // The parts are written in a fixed order, whatever the order of the tags, so expected strings
  // must list them in the same order.
  const auto styleText = [&](int index) {
    const auto& s = parsed.styles[static_cast<std::size_t>(index)];
    std::vector<std::string> parts;
    if (s.bold) parts.push_back("b");
    if (s.italic) parts.push_back("i");
    if (s.underline) parts.push_back("u");
    if (s.strikethrough) parts.push_back("s");
    if (s.script == engine::ScriptPosition::Subscript) parts.push_back("sub");
    if (s.script == engine::ScriptPosition::Superscript) parts.push_back("sup");
    // The size is named only where it differs from the base size, which is why plain text carries
    // no braces.
    if (s.size != baseSize) parts.push_back(fmt::format("size={}", s.size));
    if (s.color) parts.push_back("color=" + Hex(*s.color));
    if (s.alpha != 1) parts.push_back(fmt::format("alpha={}", std::lround(s.alpha * 255)));
    if (s.link >= 0) parts.push_back("link=" + parsed.links[static_cast<std::size_t>(s.link)]);
    return parts.empty() ? std::string() : "{" + fmt::format("{}", fmt::join(parts, " ")) + "}";
  };
  for (std::size_t i = 0; i < parsed.characters.size(); ++i) {
    engine::Utf8::Append(out, parsed.characters[i].code);
    // Runs are compared by their description and not by style index, so neighbouring styles that
    // look alike count as one run: "<b>a<b>b</b>c</b>d" shows as "abc{b}d".
    const bool runEnds = i + 1 == parsed.characters.size() ||
                         styleText(parsed.characters[i + 1].style) != styleText(parsed.characters[i].style);
    if (runEnds) out += styleText(parsed.characters[i].style);
  }
  return out;
}

std::string Parse(const std::string& text, float size = 20, bool richText = true,
                  engine::FontStyles style = engine::FontStyles::Normal) {
  RichTextParser::Options options;
  options.fontSize = size;
  options.richText = richText;
  options.style = style;
  // The same size goes to the parser and to Describe. If they differed, even plain text would be
  // marked with a size.
  return Describe(RichTextParser::Parse(text, options), size);
}

struct Case {
  const char* input;
  const char* shown;
};

// A closing tag ends the open tag of its own kind, even if another was opened later: in
// "<b>a<i>b</b>c</i>d" the bold ends after b and the italic runs on over c. Sizes work from the
// enclosing size: with a base of 20, +4 gives 24, 150% gives 30, and 50% inside that gives 15. A
// result below zero, such as 20 - 50, becomes 0. A tag that is never closed lasts to the end of
// the text.
TEST(RichTextParserTest, EachTagStylesTheTextItEncloses) {
  engine::TestPlayer player;
  // The last rows cover plain characters. A carriage return, alone or with a line feed, becomes
  // one line feed, and control characters are dropped except for the tab. The entities for the
  // angle brackets are decoded only in lower case and with their semicolon, and inside noparse
  // neither tags nor entities are read.
  for (const Case& c : {
           Case{"plain text", "plain text"},
           Case{"<b>bold</b> <i>it</i> <u>u</u> <s>s</s>", "bold{b} it{i} u{u} s{s}"},
           Case{"<B>a<i>b</I></b>c", "a{b}b{b i}c"},
           Case{"<b>a<b>b</b>c</b>d", "abc{b}d"},
           Case{"<b>a<i>b</b>c</i>d", "a{b}b{b i}c{i}d"},
           Case{"<color=red>r</color><color=#00FF0080>g</color><color=\"Blue\">b</color><color=#0a0B0c>x",
                "r{color=FF0000FF}g{color=00FF0080}b{color=0000FFFF}x{color=0A0B0CFF}"},
           Case{"<color=red>r<color=blue>b</color>r</color>", "r{color=FF0000FF}b{color=0000FFFF}r{color=FF0000FF}"},
           Case{"<size=30>a</size><size=+4>b</size><size=-4>c</size><size=150%>d<size=50%>e</size></size><size=12px>f",
                "a{size=30}b{size=24}c{size=16}d{size=30}e{size=15}f{size=12}"},
           Case{"<size=-50>gone", "gone{size=0}"},
           Case{"H<sub>2</sub>O x<sup>2</sup> 10<sub>pt</sub>", "H2{sub}O x2{sup} 10pt{sub}"},
           Case{"<sub>a<sup>b</sup>c</sub>", "a{sub}b{sup}c{sub}"},
           Case{"<link=\"home\">Home</link> <link=away>Away</link> <link=\"a b>c\">x</link>",
                "Home{link=home} Away{link=away} x{link=a b>c}"},
           Case{"<alpha=#80>a</alpha>b", "a{alpha=128}b"},
           Case{"a<br>b<BR/>c\r\nd\re\nf", "a\nb\nc\nd\ne\nf"},
           Case{"&lt;b&gt; &amp; &LT; &lt", "<b> &amp; &LT; &lt"},
           Case{"<noparse><b>x</b> &lt;</noparse><b>y</b>", "<b>x</b> &lt;y{b}"},
           Case{"<noparse><i>to the end", "<i>to the end"},
           Case{"<b>bold to the end", "bold to the end{b}"},
           Case{"a\x01"
                "b\tc\x7F",
                "ab\tc"},
       })
    EXPECT_EQ(Parse(c.input), c.shown) << c.input;
}

// A refused opening tag opens nothing, so the closing tag after it has no partner and shows as
// text too. The syntax is strict: no space inside the brackets, 6 or 8 hex digits in a colour
// where 5 or 7 are refused, digits on both sides of a decimal point, and a closing quote directly
// before the bracket.
TEST(RichTextParserTest, MalformedUnknownAndUnmatchedTagsShowAsPlainText) {
  engine::TestPlayer player;
  for (const char* input : {"<foo>x</foo>",
                            "a</b>b",
                            "</color></size></link></alpha></sub></noparse>",
                            "<color=nope>x</color>",
                            "<color=#12345>x",
                            "<color=#1234567>x",
                            "<color=#GG0000>x",
                            "<size=abc>y",
                            "<size=nan>z",
                            "<size=inf>z",
                            "<size=1e3>z",
                            "<size=+5%>z",
                            "<size=.5>z",
                            "<size=5.>z",
                            "<size=1.2.3>z",
                            "<alpha=80>w",
                            "<alpha=#8>w",
                            "<alpha=#GG>w",
                            "a <b unclosed",
                            "<",
                            "<b",
                            "<>",
                            "</>",
                            "<=x>",
                            "< b>x",
                            "<b >x",
                            "<b=1>x",
                            "<br=1>",
                            "<i/>x",
                            "</br>",
                            "<link>x</link>",
                            "<link=>x",
                            "<link=\"x>y",
                            "<link=\"\">x",
                            "<link=\"x\"y>z",
                            "<color=\"red>x",
                            "<size=2\n0>x"})
    EXPECT_EQ(Parse(input), input) << input;
}

TEST(RichTextParserTest, ATagTooLongToBeOneShowsAsText) {
  engine::TestPlayer player;
  // The id alone is as long as the limit, so the name and equals sign in front of it take the tag
  // over.
  const std::string longId(RichTextParser::MaxTagLength, 'x');
  const std::string input = "<link=" + longId + ">a</link>";
  EXPECT_EQ(Parse(input), input);
}

TEST(RichTextParserTest, WithRichTextOffEverythingShowsAsWritten) {
  engine::TestPlayer player;
  // With rich text off, entities and line break tags stay as typed as well.
  EXPECT_EQ(Parse("<b>x</b>&lt;<br>", 20, false), "<b>x</b>&lt;<br>");
}

TEST(RichTextParserTest, TheLabelsOwnStylesApplyToEveryCharacter) {
  engine::TestPlayer player;
  // The label is bold already, so the tag adds nothing and both characters form one run. In the
  // next line the tag's italic joins the label's strikethrough.
  EXPECT_EQ(Parse("x<b>y</b>", 20, true, engine::FontStyles::Bold | engine::FontStyles::Underline), "xy{b u}");
  EXPECT_EQ(Parse("x<i>y</i>", 20, true, engine::FontStyles::Strikethrough), "x{s}y{i s}");
}

TEST(RichTextParserTest, ASizeBeyondTheLimitIsClampedWithAWarning) {
  engine::TestPlayer player;
  // The watcher is created before the parse, during which the warning is logged.
  testing_support::LogWatcher log;
  EXPECT_EQ(Parse("<size=100000>x"), "x{size=4096}");
  EXPECT_TRUE(log.HasWarning("size 100000 is larger than 4096"));
}

TEST(RichTextParserTest, EachCharacterKnowsWhereItCameFromInUtf16Units) {
  engine::TestPlayer player;
  // "€" is one UTF-16 unit and three bytes, "𝄞" two units and four bytes.
  const ParsedText parsed = RichTextParser::Parse("a&lt;<b>€𝄞</b><br>\xFF", {});
  struct Expected {
    char32_t code;
    int index, length;
  };
  // The positions skip the tags: a is at 0, the entity takes 1 to 4, the opening tag 5 to 7, the
  // euro sign 8, the clef 9 and 10, the closing tag 11 to 14, and the line break tag 15 to 18. The
  // invalid byte at 19 reads as the replacement character U+FFFD.
  const Expected expected[] = {{U'a', 0, 1}, {U'<', 1, 4}, {U'€', 8, 1}, {U'𝄞', 9, 2}, {U'\n', 15, 4}, {0xFFFD, 19, 1}};
  ASSERT_EQ(parsed.characters.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(parsed.characters[i].code, expected[i].code) << i;
    EXPECT_EQ(parsed.characters[i].sourceIndex, expected[i].index) << i;
    EXPECT_EQ(parsed.characters[i].sourceLength, expected[i].length) << i;
  }
  // This counts the visible text and not the source: five characters of one unit and the clef with
  // two.
  EXPECT_EQ(parsed.Utf16Length(), 7);
  EXPECT_EQ(parsed.PlainText(), "a<€𝄞\n\xEF\xBF\xBD");
}

TEST(RichTextParserTest, EscapedTextShowsAsTypedAmongTagsAndCannotStyleWhatFollows) {
  // One of the texts closes a noparse tag itself, so putting the typed text between noparse tags
  // unchanged would not be enough.
  for (const char* typed :
       {"Ada", "", "<b>bold</b>", "</noparse><color=red>x", "a &lt; b &gt; c", "<link=\"x\">y", "<<>>", "Zoë <3"}) {
    SCOPED_TRACE(typed);
    // The typed text stands inside bold and before an italic word, so a tag that leaks out of it
    // would change one or the other.
    const std::string rich = "<b>Delete " + RichTextParser::Escape(typed) + "?</b> <i>sure</i>";
    const ParsedText parsed = RichTextParser::Parse(rich, {});
    EXPECT_EQ(parsed.PlainText(), std::string("Delete ") + typed + "? sure");
    // The name takes the bold of the text around it and nothing else, and the tags after it still work.
    const std::size_t boldCount = parsed.characters.size() - std::string_view(" sure").size();
    for (std::size_t i = 0; i < parsed.characters.size(); ++i) {
      const auto& style = parsed.styles[static_cast<std::size_t>(parsed.characters[i].style)];
      EXPECT_FALSE(style.color.has_value()) << i;
      EXPECT_EQ(style.link, -1) << i;
      if (i < boldCount) {
        EXPECT_TRUE(style.bold && !style.italic) << i;
      }
    }
    const auto& last = parsed.styles[static_cast<std::size_t>(parsed.characters.back().style)];
    EXPECT_TRUE(last.italic && !last.bold);
  }
}

TEST(Utf16LengthTest, CountsUtf16UnitsAndEachInvalidByteAsOne) {
  struct LengthCase {
    const char* text;
    int units;
  };
  // The clef lies above U+FFFF and takes two units. The invalid rows are a stray pair of bytes, a
  // character cut short, an overlong form, an encoded surrogate and a code point above U+10FFFF;
  // each counts one unit per byte and not one per sequence.
  for (const LengthCase& c : {LengthCase{"", 0}, LengthCase{"abc", 3}, LengthCase{"é€", 2}, LengthCase{"𝄞", 2},
                              LengthCase{"\xFF\xFE", 2}, LengthCase{"\xE2\x82", 2}, LengthCase{"\xC0\xAF", 2},
                              LengthCase{"\xED\xA0\x80", 3}, LengthCase{"\xF4\x90\x80\x80", 4}})
    EXPECT_EQ(engine::Utf8::Utf16Length(c.text), c.units) << c.text;
}

}  // namespace
