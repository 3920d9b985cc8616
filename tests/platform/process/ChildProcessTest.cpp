/*
 * Starts real programs through ChildProcess and checks arguments, captured lines, exit codes,
 * input streams and how children are ended. Lines are taken from the child's standard error, which
 * is why many scripts redirect to it, unless the options merge standard output in. The player
 * supplies the context that running children belong to, and the last test shows that they are
 * killed when it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/TestPlayer.h"
#include "platform/process/ChildProcess.h"
#include "platform/process/ChildProcessRegistry.h"

namespace {

using platform::ChildProcess;

// All lines a finished child left, in order.
std::vector<std::string> AllLines(ChildProcess& child) {
  // Waiting first means that an empty NextLine marks the end of the output and not a pause in it.
  EXPECT_TRUE(child.Wait(10.0));
  std::vector<std::string> lines;
  while (auto line = child.NextLine()) lines.push_back(*line);
  return lines;
}

ChildProcess::Options Merged() {
  ChildProcess::Options options;
  options.mergeStandardOutput = true;
  return options;
}

class ChildProcessThreadTest : public ::testing::Test {
 protected:
  engine::TestPlayer player;
};

TEST_F(ChildProcessThreadTest, ArgumentsReachTheProgramAsTheyAreWithNoShellInBetween) {
  // The program printf repeats its format until the arguments run out, so each argument comes back
  // on a line of its own. A shell in between would have expanded the second and the last.
  auto child = ChildProcess::Start({"printf", "%s\\n", "a  b", "$(echo hi)", "; echo no", "'q\"", "*"}, Merged());
  EXPECT_EQ(AllLines(*child), (std::vector<std::string>{"a  b", "$(echo hi)", "; echo no", "'q\"", "*"}));
  EXPECT_EQ(child->ExitCode(), 0);
}

TEST_F(ChildProcessThreadTest, DiagnosticLinesSplitAtCrOrLfAndAreBounded) {
  ChildProcess::Options options;
  options.maxLineBytes = 4;
  options.maxLines = 3;
  // Blank pieces between separators make no lines; an overlong line keeps its first bytes only.
  auto child = ChildProcess::Start({"sh", "-c", "printf 'zero\\none\\rtwo\\r\\n\\nthree-long\\rlast' >&2"}, options);
  // The output holds five lines: zero, one, two, three-long and last. With room for three, the
  // oldest two are dropped, and three-long is cut to its first 4 bytes.
  EXPECT_EQ(AllLines(*child), (std::vector<std::string>{"two", "thre", "last"}));
  EXPECT_EQ(child->DroppedLines(), 2u);
}

TEST_F(ChildProcessThreadTest, ExitCodesAreTheProgramsOwnOr128PlusTheSignal) {
  struct Case {
    const char* script;
    int code;
  };
  // TERM is signal 15 and KILL is signal 9, hence 128 + 15 = 143 and 128 + 9 = 137.
  for (const Case& c : {Case{"exit 0", 0}, Case{"exit 3", 3}, Case{"kill -TERM $$", 143}, Case{"kill -KILL $$", 137}}) {
    auto child = ChildProcess::Start({"sh", "-c", c.script});
    ASSERT_TRUE(child->Wait(10.0)) << c.script;
    EXPECT_EQ(child->ExitCode(), c.code) << c.script;
  }
}

TEST_F(ChildProcessThreadTest, KillEndsAChildWithTermAndOneThatIgnoresItWithKillAfterTheGrace) {
  auto polite = ChildProcess::Start({"sleep", "30"});
  EXPECT_TRUE(polite->IsRunning());
  EXPECT_EQ(polite->ExitCode(), std::nullopt);
  polite->Kill();
  ASSERT_TRUE(polite->Wait(5.0));
  EXPECT_EQ(polite->ExitCode(), 143);

  // An ignored signal stays ignored across exec, and exec keeps the process id, so the sleep
  // itself is what Kill has to end.
  auto stubborn = ChildProcess::Start({"sh", "-c", "trap '' TERM; exec sleep 30"});
  // Let the shell set its trap before the signal comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto start = std::chrono::steady_clock::now();
  stubborn->Kill();
  EXPECT_FALSE(stubborn->Wait(0.5));
  ASSERT_TRUE(stubborn->Wait(5.0));
  // The child survives the first half second and ends no sooner than 0.9 s after Kill: the time is
  // the grace between TERM and KILL, and 137 shows which one worked.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(stubborn->ExitCode(), 137);
}

TEST_F(ChildProcessThreadTest, InputStreamsReachStandardInputAndDescriptorThreeAndEndWhenClosed) {
  // Without input streams the child reads an empty standard input, as before.
  auto plain = ChildProcess::Start({"sh", "-c", "wc -c >&2"});
  EXPECT_EQ(AllLines(*plain), (std::vector<std::string>{"0"}));
  EXPECT_EQ(plain->InputFd(0), -1);

  ChildProcess::Options options;
  options.inputStreams = 2;
  // The first cat reads standard input to its end before the second turns to descriptor 3. Both
  // texts are short enough to wait in their pipes, so they can be written in either order.
  auto child = ChildProcess::Start({"sh", "-c", "cat >&2; cat <&3 >&2"}, options);
  const std::string first = "first stream\n";
  const std::string second = "second stream\n";
  EXPECT_EQ(child->WriteInput(0, first.data(), first.size(), 5.0), first.size());
  EXPECT_EQ(child->WriteInput(1, second.data(), second.size(), 5.0), second.size());
  // Each cat ends only when its stream does; with an input left open, the child would run on and
  // the wait below would time out.
  child->CloseInput(0);
  child->CloseInput(1);
  EXPECT_EQ(child->InputFd(0), -1);
  EXPECT_EQ(AllLines(*child), (std::vector<std::string>{"first stream", "second stream"}));
  EXPECT_EQ(child->ExitCode(), 0);
}

TEST_F(ChildProcessThreadTest, WritingToAChildThatDiedFailsInsteadOfEndingThisProcess) {
  ChildProcess::Options options;
  options.inputStreams = 1;
  auto child = ChildProcess::Start({"sh", "-c", "exit 0"}, options);
  ASSERT_TRUE(child->Wait(10.0));
  // A block of 1 MiB is larger than a default pipe buffer, so the write cannot finish unless the
  // child reads.
  std::vector<char> block(1 << 20, 'x');
  EXPECT_LT(child->WriteInput(0, block.data(), block.size(), 1.0), block.size());
  // A child that never reads: the write gives up when the time runs out.
  auto stuck = ChildProcess::Start({"sleep", "30"}, options);
  EXPECT_LT(stuck->WriteInput(0, block.data(), block.size(), 0.3), block.size());
  // Three input streams are more than a child can be given, and the call throws instead of
  // starting it.
  EXPECT_THROW(ChildProcess::Start({"true"}, ChildProcess::Options{4096, 10, false, 3}), engine::ArgumentException);
}

TEST_F(ChildProcessThreadTest, AProgramThatCannotStartIsRefusedWithItsName) {
  try {
    ChildProcess::Start({"quor-no-such-program-here"});
    FAIL() << "started";
  } catch (const platform::ProcessStartException& e) {
    EXPECT_NE(std::string(e.what()).find("quor-no-such-program-here"), std::string::npos);
  }
  EXPECT_THROW(ChildProcess::Start({}), engine::ArgumentException);
  // Programs receive their arguments as NUL-terminated text, so an argument with a NUL inside
  // could not arrive whole.
  EXPECT_THROW(ChildProcess::Start({"echo", std::string("a\0b", 3)}), engine::ArgumentException);
}

TEST(ChildProcessRegistryThreadTest, ChildrenStillRunningAreKilledAndReapedWhenTheContextEnds) {
  // Held outside the scope so that the child can still be asked about its end after the player is
  // gone.
  std::shared_ptr<ChildProcess> kept;
  {
    engine::TestPlayer player;
    kept = ChildProcess::Start({"sleep", "30"});
    EXPECT_EQ(platform::ChildProcessRegistry::RunningCount(), 1);
  }
  EXPECT_FALSE(kept->IsRunning());
  // 128 + 15: the child was ended by TERM, with no need for KILL.
  EXPECT_EQ(kept->ExitCode(), 143);
}

}  // namespace
