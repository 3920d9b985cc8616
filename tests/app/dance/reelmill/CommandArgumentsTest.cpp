/*
 * Covers the two ways a command line is cut into arguments. CommandArguments parses a template
 * first and fills its placeholders afterwards, so an inserted value cannot be split or change the
 * structure of the line. FfmpegCommand::CommandSplit is the looser splitter of the asset step,
 * which differs in how it treats quotes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dance/reelmill/CommandArguments.h"
#include "app/dance/reelmill/FfmpegCommand.h"
#include "engine/core/Exceptions.h"

namespace {

using Reelmill::CommandArguments;
using Reelmill::FfmpegCommand;
using Args = std::vector<std::string>;

TEST(CommandArgumentsTest, TemplateLinesSplitAtBlanksAndLineEndsWithQuotedPartsKeptWhole) {
  struct Case {
    const char* line;
    Args args;
  };
  // An empty args list marks a line that must throw. In the last case the apostrophe opens a quote
  // that never closes, and the double quote after it is plain text inside. A backslash or caret
  // before a line end disappears with it, and a bare line end separates just like a blank.
  const Case cases[] = {
      {"-i  a.mp4\t-y", {"-i", "a.mp4", "-y"}},
      {"-vf 'crop=ih/16*9:ih,scale=228:404' out", {"-vf", "crop=ih/16*9:ih,scale=228:404", "out"}},
      {"\"my  file.mp4\" x\"y z\"w", {"my  file.mp4", "xy zw"}},
      {"a \\\nb ^\r\nc\nd", {"a", "b", "c", "d"}},
      {"'' \"\"", {"", ""}},
      {"it's\"", {}},
  };
  for (const Case& c : cases) {
    if (c.args.empty()) {
      EXPECT_THROW(CommandArguments::Parse(c.line), engine::ArgumentException) << c.line;
      continue;
    }
    EXPECT_EQ(CommandArguments::Parse(c.line).Argv(), c.args) << c.line;
  }
}

TEST(CommandArgumentsTest, APlaceholderAloneBecomesSeveralArgumentsAndInsideAnArgumentText) {
  // Replace swaps a whole argument for a list, and an empty list removes the argument. ReplaceText
  // works inside one, so {W} changes within the scale filter and a path with blanks stays one
  // argument.
  auto args = CommandArguments::Parse("{INPUT_FILE_NAMES} -vf fps=30,scale={W}:404 \"{OUT}\" {VIDEO_FILTERS} end");
  args.Replace("{INPUT_FILE_NAMES}", {"-i", "a b.mp4", "-i", "c.mp4"});
  args.ReplaceText("{W}", "228");
  args.ReplaceText("{OUT}", "/data/o'ne il/x.mp4");
  args.Replace("{VIDEO_FILTERS}", {});
  EXPECT_EQ(args.Argv(),
            (Args{"-i", "a b.mp4", "-i", "c.mp4", "-vf", "fps=30,scale=228:404", "/data/o'ne il/x.mp4", "end"}));
  // The display text is quoted for a shell: an apostrophe closes the quote, appears escaped, and
  // opens the quote again.
  EXPECT_EQ(args.ToDisplayText(), "-i 'a b.mp4' -i c.mp4 -vf fps=30,scale=228:404 '/data/o'\\''ne il/x.mp4' end");
}

TEST(CommandArgumentsTest, WhatAReplacementPutsInIsNeverScannedAgain) {
  auto args = CommandArguments::Parse("-i {INPUT_FILE_NAME} {OUTPUT_FILE_NAME}");
  // The inserted value itself contains the next placeholder. It must survive the second
  // replacement, which touches only the template's own {OUTPUT_FILE_NAME}.
  args.ReplaceText("{INPUT_FILE_NAME}", "{OUTPUT_FILE_NAME}; rm -rf ~");
  args.ReplaceText("{OUTPUT_FILE_NAME}", "out.mp4");
  EXPECT_EQ(args.Argv(), (Args{"-i", "{OUTPUT_FILE_NAME}; rm -rf ~", "out.mp4"}));
  EXPECT_FALSE(args.Contains("{OUTPUT_FILE_NAME}"));
}

TEST(CommandArgumentsTest, ValuesWithNulOrLineEndsAreRefused) {
  auto args = CommandArguments::Parse("-i {INPUT_FILE_NAME}");
  // The explicit length 3 keeps the NUL and the b after it; without it the string would end at a.
  for (const std::string& bad : {std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)}) {
    EXPECT_THROW(args.ReplaceText("{INPUT_FILE_NAME}", bad), engine::ArgumentException);
    EXPECT_THROW(args.Replace("{INPUT_FILE_NAME}", {"x", bad}), engine::ArgumentException);
  }
  // A refused value leaves the arguments untouched, even when a good value such as x stood before
  // it in the list.
  EXPECT_EQ(args.Argv(), (Args{"-i", "{INPUT_FILE_NAME}"}));
}

TEST(CommandArgumentsTest, OnlyTheDoubleQuotedCodecPlaceholderTakesTheCodecOptions) {
  auto args = CommandArguments::Parse("-c:v \"{VIDEO_CODEC}\" -x {VIDEO_CODEC} '{VIDEO_CODEC}'");
  // Parsing must remember which kind of quote enclosed an argument, since all three placeholders
  // hold the same text.
  args.ReplaceQuoted("{VIDEO_CODEC}", {"libx264", "-b:v", "6500k"});
  EXPECT_EQ(args.Argv(), (Args{"-c:v", "libx264", "-b:v", "6500k", "-x", "{VIDEO_CODEC}", "{VIDEO_CODEC}"}));
}

TEST(CommandSplitTest, SplitsAtEachBlankAndJoinsQuotedPiecesTheWayTheAssetStepReadsThem) {
  struct Case {
    const char* line;
    Args args;
  };
  // Quotes come off only where pieces are joined across a blank: "plain.mp4" keeps its own. An
  // unclosed quote runs to the end of the line instead of throwing, and an escaped quote does not
  // open a group.
  const Case cases[] = {
      {"-i  \"a  b.mp4\" -y", {"-i", "a  b.mp4", "-y"}},
      {"-i \"plain.mp4\"", {"-i", "\"plain.mp4\""}},
      {"-vf 'a b' x", {"-vf", "a b", "x"}},
      {"-i \"open and rest", {"-i", "open and rest"}},
      {"say \\\"hi there\\\"", {"say", "\\\"hi", "there\\\""}},
      {"last\"", {"last\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(FfmpegCommand::CommandSplit(c.line), c.args) << c.line;
}

}  // namespace
