/*
 * Wraps a preference store and forwards each call to it except SetString, which fails, so that
 * code saving text takes its failure path while reads still show the earlier contents.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/prefs/IPreferenceStore.h"

namespace coding_tests {

// A preference store that reads like the real one and refuses every write of text.
class RefusingStore : public platform::IPreferenceStore {
 public:
  // Ownership is shared, so a test that keeps its own pointer to the inner store sees the same
  // values.
  explicit RefusingStore(std::shared_ptr<platform::IPreferenceStore> inner) : inner_(std::move(inner)) {}
  bool SetInt(std::string_view key, std::int32_t value) override { return inner_->SetInt(key, value); }
  bool SetFloat(std::string_view key, float value) override { return inner_->SetFloat(key, value); }
  // The inner store never hears of the call, so a text already under the key stays readable
  // through GetString.
  bool SetString(std::string_view, std::string_view) override { return false; }
  std::int32_t GetInt(std::string_view key, std::int32_t d) const override { return inner_->GetInt(key, d); }
  float GetFloat(std::string_view key, float d) const override { return inner_->GetFloat(key, d); }
  std::string GetString(std::string_view key, std::string_view d) const override { return inner_->GetString(key, d); }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  bool DeleteKey(std::string_view key) override { return inner_->DeleteKey(key); }
  bool DeleteAll() override { return inner_->DeleteAll(); }
  bool Save() override { return inner_->Save(); }

 private:
  std::shared_ptr<platform::IPreferenceStore> inner_;
};

}  // namespace coding_tests
