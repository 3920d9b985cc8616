#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The app's key-value preferences: small numbers, flags and texts that last between runs. A key
// holds one value of one type; writing another type under the same key replaces it. Every write is
// on disk by the time it returns, so a crash afterwards never loses it, and a crash during it never
// leaves half a value. Main thread only.
//
// Failures of the storage (a full disk, a damaged file) are logged and reported by the return
// values; no operation throws.
class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  // Stores a 32-bit integer under the key; returns whether it was stored.
  virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
  // Stores a float under the key, bit for bit (NaN and infinities included); returns whether it was stored.
  virtual bool SetFloat(std::string_view key, float value) = 0;
  // Stores a UTF-8 text under the key; refuses text that is not valid UTF-8. Returns whether it was stored.
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  // The integer under the key; the default when the key is missing, and with a warning when it holds
  // another type.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  // The float under the key; the default when missing, and with a warning when it holds another type.
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  // The text under the key; the default when missing, and with a warning when it holds another type.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  // Whether the key holds a value of any type.
  virtual bool HasKey(std::string_view key) const = 0;
  // Removes the key and its value (nothing when it is missing); returns false only when the storage failed.
  virtual bool DeleteKey(std::string_view key) = 0;
  // Removes every key; returns false only when the storage failed.
  virtual bool DeleteAll() = 0;
  // Folds the journal of recent writes into the main file. Writes are durable without it; it only
  // keeps the journal short. Returns false when the storage failed.
  virtual bool Save() = 0;
};

}  // namespace platform
