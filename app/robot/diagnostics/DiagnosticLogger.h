#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "platform/device/IDeviceFacts.h"

namespace quor {

// Sends one record of how fast the app and the pose model ran, with facts about the device, to the
// remote log service, as an HTTPS POST through the platform's web requests (or a registered
// ILogPoster, which takes their place). Sending is the user's choice: nothing is
// sent until diagnostics are turned on and a host is set, and the device's name and identifier
// leave it only as SHA-256 digests.
class DiagnosticLogger {
 public:
  // The fixed path of the log service.
  static constexpr std::string_view kPath = "/Prod/log";

  // Frames counted since the counter was made.
  struct FpsCounter {
    // Seconds of unscaled app time when the counter was made.
    float startTime;
    int frameCount = 0;

    // A counter starting now.
    FpsCounter();
    void NewFrame() { ++frameCount; }
    // Frames per second since the start: 0 without frames, and 0 when no time has gone by (a rate
    // over no time has no value).
    float GetFPS() const;
  };

  // The record, written as one compact JSON object whose keys are the device facts' names in their
  // order, then "appFPS", "modelFPS" and "notes".
  struct LogData {
    // The device's facts, its name and identifier as the SHA-256 digests of their values in
    // lower-case hexadecimal (empty when the platform gave none).
    platform::DeviceFacts device;
    float appFPS = 0;
    float modelFPS = 0;
    // The caller's note ("training", "realtime"); null when none is given.
    std::optional<std::string> notes;

    // The record of these device facts (the name and identifier hashed), rates and note.
    static LogData From(const platform::DeviceFacts& facts, float appFPS, float modelFPS,
                        std::optional<std::string> notes);
    // The compact JSON text; a rate that is not a finite number is written as 0. Throws
    // ArgumentException naming the first text that is not valid UTF-8 (nothing is written then).
    std::string ToJson() const;
  };

  // The settings of the current runtime context.
  struct Settings {
    // The user's consent: off until they turn it on.
    bool enabled = false;
    // The log service's host name, with an optional ":port"; no default, and nothing is sent while
    // it is empty.
    std::string host;
    // A file of certificate authorities that the service's certificate must chain to, in place of
    // the system's (for a service with a certificate of its own, such as a test's).
    std::filesystem::path caFile;
  };
  static Settings& Configuration();

  // "https://" + host + "/Prod/log", or none while the host is empty or is not a host name (or an
  // IPv4 address) with an optional port.
  static std::optional<std::string> Endpoint();
  // The SHA-256 digest of `value` in lower-case hexadecimal; empty for an empty value.
  static std::string HashedOrEmpty(std::string_view value);

  // Fills a record from the platform's device facts, the rates and the note and posts it. Completes
  // with true once the service took the record, and with false when nothing was sent (diagnostics
  // off, no or a bad host, no web requests, a text that is not UTF-8) or the post failed (no answer,
  // an untrusted certificate, an error status); each of these is logged, the record itself never.
  static engine::Task<bool> SendLogAsync(float appFPS, float modelFPS, std::optional<std::string> notes);
};

}  // namespace quor
