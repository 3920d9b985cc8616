/*
 * Builds a small tree of system files in a temporary folder and checks the device facts that are
 * read from it. Each test writes its files first, then constructs DesktopDeviceFacts on that root
 * and compares the result. The host name and the kernel part of the operating system string come
 * from the running machine, so the tests only check that they are there or how they begin.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DesktopDeviceFacts.h"

namespace {

// A folder standing in for the machine's root, with the files the facts are read from.
class FakeRoot {
 public:
  FakeRoot() {
    // mkdtemp fills in the X's in place, so this has to be a writable array and not a pointer to a
    // literal. If it fails, path stays empty; the tests assert on that before they write, since an
    // empty root would turn the relative names into paths under the working directory.
    char pattern[] = "/tmp/pose-facts-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~FakeRoot() { std::filesystem::remove_all(path); }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative) << text;
  }
  std::filesystem::path path;
};

TEST(DesktopDeviceFacts, AreReadFromTheMachinesFilesAndSayTheAppDrawsOnTheCpu) {
  FakeRoot root;
  ASSERT_FALSE(root.path.empty());
  root.Write("sys/class/dmi/id/product_name", "ThinkBox 3000\n");
  root.Write("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  root.Write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  root.Write("proc/cpuinfo",
             "processor\t: 0\nmodel name\t: Example CPU @ 3.00GHz\ncpu MHz\t\t: 2994.374\n\n"
             "processor\t: 1\nmodel name\t: Example CPU @ 3.00GHz\ncpu MHz\t\t: 1200.000\n");
  root.Write("proc/meminfo", "MemTotal:       16318480 kB\nMemFree:         1000000 kB\n");
  platform::DeviceFacts facts = platform::DesktopDeviceFacts(root.path).Facts();
  EXPECT_EQ(facts.deviceModel, "ThinkBox 3000");
  EXPECT_EQ(facts.deviceType, "Desktop");
  EXPECT_EQ(facts.deviceUniqueIdentifier, "0123456789abcdef0123456789abcdef");
  EXPECT_FALSE(facts.deviceName.empty()) << "the host name";
  // rfind with position 0 can only match at the start, so this is a prefix test; the kernel
  // release that follows differs between machines.
  EXPECT_EQ(facts.operatingSystem.rfind("Debian GNU/Linux 12 (bookworm) (Linux ", 0), 0u) << facts.operatingSystem;
  EXPECT_EQ(facts.processorType, "Example CPU @ 3.00GHz");
  // The first processor's 2994.374 MHz with the fraction cut off; the second one's 1200 is not
  // what counts.
  EXPECT_EQ(facts.processorFrequency, 2994);
  EXPECT_GE(facts.processorCount, 1);
  // 16318480 kB divided by 1024 is 15936.02, cut to whole megabytes.
  EXPECT_EQ(facts.systemMemorySize, 15936);
  EXPECT_EQ(facts.graphicsDeviceType, "Software");
  EXPECT_EQ(facts.graphicsMemorySize, 0);
  EXPECT_FALSE(facts.graphicsMultiThreaded);

  // The frequency the processor can reach wins over the one it ran at when read.
  root.Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4200000\n");
  // The file is in kHz: 4200000 / 1000 = 4200, which replaces the 2994 from cpuinfo.
  EXPECT_EQ(platform::DesktopDeviceFacts(root.path).Facts().processorFrequency, 4200);
}

TEST(DesktopDeviceFacts, FilesThatAreMissingOrOddLeaveTheirFactsEmpty) {
  FakeRoot root;
  ASSERT_FALSE(root.path.empty());
  root.Write("proc/meminfo", "MemTotal: lots\n");
  // A number that parses but is negative counts as no frequency, just as the word in meminfo
  // counts as no size; both facts come out as 0.
  root.Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "-5\n");
  platform::DeviceFacts facts = platform::DesktopDeviceFacts(root.path).Facts();
  EXPECT_EQ(facts.deviceModel, "Desktop computer");
  EXPECT_EQ(facts.deviceUniqueIdentifier, "");
  EXPECT_EQ(facts.processorType, "");
  EXPECT_EQ(facts.processorFrequency, 0);
  EXPECT_EQ(facts.systemMemorySize, 0);
  EXPECT_EQ(facts.operatingSystem.rfind("Linux ", 0), 0u) << "uname alone: " << facts.operatingSystem;
}

}  // namespace
