/*
 * Opens addresses through a recording script and checks exactly what reached it, and that refused
 * addresses never start it. The fixture writes the script, which runs as a separate process, so
 * the test polls for its record file and then for the opener's count of running handlers to fall
 * to zero. Refusals are checked through the return value, the log and the absence of a record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/testing/TestPlayer.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/links/DesktopUrlOpener.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;

// A handler program of our own in place of xdg-open: it writes how many arguments it got and each
// argument on a line of its own, so the test sees exactly what the opener handed over.
class DesktopUrlOpenerThreadTest : public ::testing::Test {
 protected:
  DesktopUrlOpenerThreadTest() {
    handler = folders.TemporaryFolder() / "record-handler";
    record = folders.TemporaryFolder() / "opened.txt";
    // The script writes to a .part file and then renames it. A rename within one folder is atomic,
    // so as soon as the record exists it is complete, and Recorded need only wait for the name to
    // appear.
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
                           << record.string() << ".part' '" << record.string() << "'\n";
    fs::permissions(handler, fs::perms::owner_all);
  }

  // Waits for the handler's record (watchdog: ten seconds) and returns it.
  std::string Recorded() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // If the wait ran out, the file does not open and the returned text is empty, which fails the
    // caller's comparison.
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  platform::TemporaryAppFolders folders;
  fs::path handler, record;
};

TEST_F(DesktopUrlOpenerThreadTest, TheAddressReachesTheHandlerAsItsOneArgumentWithNothingReadAsACommand) {
  platform::DesktopUrlOpener opener(handler.string());
  // The space, semicolon, redirection, substitutions and quotes would each mean something to a
  // shell. The expected record is a count of 1 and then the address unchanged.
  const std::string url = "https://example.org/a b;echo hacked>x?q=$(id)&r=`id`'\"";
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The record appears before the script's process has ended, so the handler may still count as
  // running here.
  while (opener.Running() > 0 && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(opener.Running(), 0u) << "the ended handler is reaped";
}

TEST_F(DesktopUrlOpenerThreadTest, OtherSchemesAndAMissingHandlerAreRefusedWithALogLine) {
  platform::DesktopUrlOpener opener(handler.string());
  // Two schemes that are not accepted, a text that a program could take for an option, and a line
  // break inside an otherwise ordinary address.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-x https://a", "https://a\nb"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(opener.Open(url));
    EXPECT_TRUE(log.HasWarning(std::string("Refused to open the address ") + url));
  }
  EXPECT_FALSE(fs::exists(record));
  platform::DesktopUrlOpener missing((folders.TemporaryFolder() / "no-such-handler").string());
  // The scheme is an accepted one, so this failure comes from starting the handler and not from
  // the check of the address.
  EXPECT_FALSE(missing.Open("mailto:someone@example.org"));
  EXPECT_TRUE(log.HasWarning("could not be opened"));
}

}  // namespace
