#include "platform/device/DesktopDeviceFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <thread>

#include "engine/io/BoundedFile.h"

namespace platform {

namespace {

// The files read here are a few kilobytes; /proc/cpuinfo grows with the number of cores.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The file's text, or "" when it cannot be read.
std::string ReadOrEmpty(const std::filesystem::path& path) {
  try {
    return engine::BoundedFile::ReadText(path, kMaxFileBytes);
  } catch (const std::exception&) {
    return {};
  }
}

// The value after `key` and the separator on the first line that starts with `key`, trimmed.
std::string ValueOf(std::string_view text, std::string_view key, char separator) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.starts_with(key)) continue;
    std::string_view rest = Trim(line.substr(key.size()));
    if (rest.empty() || rest.front() != separator) continue;
    return std::string(Trim(rest.substr(1)));
  }
  return {};
}

// The whole number at the start of `text` (its first field), or 0.
long long LeadingNumber(std::string_view text) {
  text = Trim(text);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value) || value < 0 || value > 1e15) return 0;
  return std::llround(value);
}

int ToInt(long long value) { return value > 0x7fffffff ? 0x7fffffff : static_cast<int>(value); }

}  // namespace

DesktopDeviceFacts::DesktopDeviceFacts(const std::filesystem::path& root) {
  std::string product(Trim(ReadOrEmpty(root / "sys/class/dmi/id/product_name")));
  facts_.deviceModel = product.empty() ? "Desktop computer" : product;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) facts_.deviceName = host;
  facts_.deviceType = "Desktop";
  facts_.deviceUniqueIdentifier = std::string(Trim(ReadOrEmpty(root / "etc/machine-id")));

  facts_.graphicsDeviceName = "Quor CPU rasterizer";
  facts_.graphicsDeviceType = "Software";
  facts_.graphicsDeviceVendor = "Quor";
  facts_.graphicsMemorySize = 0;
  facts_.graphicsMultiThreaded = false;
  facts_.renderingThreadingMode = "MainThread";

  std::string system = ValueOf(ReadOrEmpty(root / "etc/os-release"), "PRETTY_NAME", '=');
  if (system.size() >= 2 && system.front() == '"' && system.back() == '"') system = system.substr(1, system.size() - 2);
  utsname uts{};
  if (uname(&uts) == 0) {
    const std::string kernel = std::string(uts.sysname) + " " + uts.release;
    system = system.empty() ? kernel : system + " (" + kernel + ")";
  }
  facts_.operatingSystem = system;

  facts_.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  const std::string cpuinfo = ReadOrEmpty(root / "proc/cpuinfo");
  facts_.processorType = ValueOf(cpuinfo, "model name", ':');
  // The highest frequency the processor runs at (in kHz), else the one it ran at when read.
  const long long maxKHz = LeadingNumber(ReadOrEmpty(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  facts_.processorFrequency = ToInt(maxKHz > 0 ? maxKHz / 1000 : LeadingNumber(ValueOf(cpuinfo, "cpu MHz", ':')));
  facts_.systemMemorySize = ToInt(LeadingNumber(ValueOf(ReadOrEmpty(root / "proc/meminfo"), "MemTotal", ':')) / 1024);
}

}  // namespace platform
