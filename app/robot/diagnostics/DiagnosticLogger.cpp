/*
 * Builds one diagnostics record and posts it over HTTPS when the settings allow it. SendLogAsync
 * drives the rest: it checks consent and host, has Endpoint build the address, picks a poster,
 * then fills the record with LogData::From, which hashes the device's name and identifier, and
 * serializes it with ToJson. Exceptions from building or posting the record become a log line and
 * a false result. The settings live in the current runtime context's store, so each context has
 * its own.
 */
#include "app/robot/diagnostics/DiagnosticLogger.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>
#include <memory>
#include <utility>
#include <vector>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/robot/diagnostics/ILogPoster.h"
#include "app/robot/diagnostics/WebLogPoster.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "engine/serialization/Utf8.h"
#include "platform/Services.h"

namespace quor {

namespace {

// A label of a host name: letters, digits and inner hyphens, 1 to 63 of them.
bool IsLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  for (char c : label)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// A host name (or an IPv4 address) with an optional ":port": nothing that could reach past the
// host into the address's path, its user or its scheme.
bool IsHost(std::string_view host) {
  // Takes a port off the end and leaves the bare host. The number must fill the whole text after
  // the first colon: "80x" and "1:2" stop the parse early, "-5" parses but is below 1, and an
  // empty port fails as well.
  if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    int value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
      return false;
    host = host.substr(0, colon);
  }
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  // Each pass checks one label up to the next dot. An empty label fails, so "a..b" and a trailing
  // dot are both refused.
  while (true) {
    const size_t dot = host.find('.', start);
    if (!IsLabel(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// The shortest decimal that reads back as the float, as a JSON number (0 for what JSON can't hold).
nlohmann::ordered_json Rate(float value) {
  if (!std::isfinite(value)) return 0;
  // Widening the float straight to double would write 0.1f as 0.10000000149011612; going through
  // its shortest text gives 0.1.
  const std::string text = fmt::format("{}", value);
  double shortest = 0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

}  // namespace

DiagnosticLogger::FpsCounter::FpsCounter() : startTime(static_cast<float>(engine::Time::UnscaledTime())) {}

float DiagnosticLogger::FpsCounter::GetFPS() const {
  if (frameCount == 0) return 0;
  const float elapsed = static_cast<float>(engine::Time::UnscaledTime()) - startTime;
  // Written as a negation so that a NaN elapsed time also ends here. Past this point, 90 frames
  // over 3 seconds give 30.
  if (!(elapsed > 0)) return 0;
  const float fps = static_cast<float>(frameCount) / elapsed;
  return std::isfinite(fps) ? fps : 0;
}

DiagnosticLogger::LogData DiagnosticLogger::LogData::From(const platform::DeviceFacts& facts, float appFPS,
                                                          float modelFPS, std::optional<std::string> notes) {
  LogData d{facts, appFPS, modelFPS, std::move(notes)};
  // The copy above still holds the plain name and identifier; these two assignments must replace
  // them before the record is returned.
  d.device.deviceName = HashedOrEmpty(facts.deviceName);
  d.device.deviceUniqueIdentifier = HashedOrEmpty(facts.deviceUniqueIdentifier);
  return d;
}

std::string DiagnosticLogger::LogData::ToJson() const {
  const platform::DeviceFacts& f = device;
  nlohmann::ordered_json j;
  std::vector<std::pair<const char*, const std::string*>> texts;
  // Writes a text and remembers where it lives for the check below. Only addresses are kept, so
  // each value must outlive this call; those passed here are members of the record. The ordered
  // object keeps its keys in the order of these calls.
  auto text = [&](const char* key, const std::string& value) {
    texts.emplace_back(key, &value);
    j[key] = value;
  };
  text("deviceModel", f.deviceModel);
  text("deviceName", f.deviceName);
  text("deviceType", f.deviceType);
  text("deviceUniqueIdentifier", f.deviceUniqueIdentifier);
  text("graphicsDeviceName", f.graphicsDeviceName);
  text("graphicsDeviceType", f.graphicsDeviceType);
  text("graphicsDeviceVendor", f.graphicsDeviceVendor);
  j["graphicsMemorySize"] = f.graphicsMemorySize;
  j["graphicsMultiThreaded"] = f.graphicsMultiThreaded;
  text("operatingSystem", f.operatingSystem);
  j["processorCount"] = f.processorCount;
  j["processorFrequency"] = f.processorFrequency;
  text("processorType", f.processorType);
  text("renderingThreadingMode", f.renderingThreadingMode);
  j["systemMemorySize"] = f.systemMemorySize;
  j["appFPS"] = Rate(appFPS);
  j["modelFPS"] = Rate(modelFPS);
  j["notes"] = nullptr;
  // Replaces the null in place, so the key is present with or without a note.
  if (notes) text("notes", *notes);
  // Checked before anything is written: the writer would throw on the first bad text.
  for (const auto& [key, value] : texts)
    if (!engine::IsValidUtf8(*value))
      throw engine::ArgumentException(fmt::format("The diagnostics record's {} is not valid UTF-8.", key));
  return j.dump();
}

DiagnosticLogger::Settings& DiagnosticLogger::Configuration() {
  return engine::RuntimeContext::Current().Store().Get<Settings>();
}

std::optional<std::string> DiagnosticLogger::Endpoint() {
  const std::string& host = Configuration().host;
  if (!IsHost(host)) return std::nullopt;
  return "https://" + host + std::string(kPath);
}

std::string DiagnosticLogger::HashedOrEmpty(std::string_view value) {
  if (value.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success and sets the length: 32 bytes for SHA-256, hence 64
  // hexadecimal digits.
  if (EVP_Digest(value.data(), value.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw engine::InvalidOperationException("SHA-256 is not available.");
  std::string hex;
  hex.reserve(std::size_t{length} * 2);
  for (unsigned int i = 0; i < length; ++i) fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
  return hex;
}

engine::Task<bool> DiagnosticLogger::SendLogAsync(float appFPS, float modelFPS, std::optional<std::string> notes) {
  const Settings settings = Configuration();
  if (!settings.enabled) {
    engine::Log::Info("Diagnostics are off: no record is sent.");
    co_return false;
  }
  // Endpoint returns none for an empty host too; testing for it first keeps a merely unset host an
  // information line instead of an error.
  if (settings.host.empty()) {
    engine::Log::Info("No diagnostics host is set: no record is sent.");
    co_return false;
  }
  const std::optional<std::string> endpoint = Endpoint();
  if (!endpoint) {
    engine::Log::Error("The diagnostics host \"{}\" is not a host name with an optional port: no record is sent.",
                       settings.host);
    co_return false;
  }
  // A registered poster stands in for the web requests (another platform's client, a test's); else
  // a poster is made for this one request on the platform's web requests.
  ILogPoster* poster = platform::Services::Find<ILogPoster>();
  // Declared outside the block below so that the poster lives until the awaited post has ended.
  std::unique_ptr<WebLogPoster> webPoster;
  if (!poster) {
    if (auto* web = platform::Services::Find<platform::IWebRequests>()) {
      webPoster = std::make_unique<WebLogPoster>(*web);
      poster = webPoster.get();
    }
  }
  if (!poster) {
    engine::Log::Warning("This platform has no way to post the diagnostics record: none is sent.");
    co_return false;
  }
  const auto* facts = platform::Services::Find<platform::IDeviceFacts>();
  std::string body;
  try {
    // Without a device facts service the record still goes out, filled with default-made facts.
    body = LogData::From(facts ? facts->Facts() : platform::DeviceFacts{}, appFPS, modelFPS, std::move(notes)).ToJson();
  } catch (const std::exception& e) {
    engine::Log::Warning("{} No record is sent.", e.what());
    co_return false;
  }
  // A failed post surfaces here as an exception from the await; the caller sees only false.
  try {
    co_await poster->PostText(*endpoint, std::move(body), settings.caFile);
  } catch (const std::exception& e) {
    engine::Log::Warning("The diagnostics record was not sent: {}", e.what());
    co_return false;
  }
  co_return true;
}

}  // namespace quor
