#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/foundation/localization/LanguageScriptableObject.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/locale/ScriptedDeviceLocale.h"
#include "support/LogWatcher.h"

namespace localization_tests {

using platform::SystemLanguage;

// A picture and a sound as the asset tables hold them; only their identity matters here.
struct Picture {
  std::string name;
};
struct Sound {
  std::string name;
};

// Fresh app folders whose assets hold two small language tables, English (the fallback) and
// Italian, a device set to Italian, and the language data; the manager is made by Wake.
class Localization : public ::testing::Test {
 protected:
  Localization() {
    platform::Services::Register<platform::IAppFolders>(folders);
    platform::Services::Register<platform::IDeviceLocale>(locale);
    Write("en.json", R"({"hello": "Hello", "only.english": "Only in English", "bye": "Goodbye"})");
    Write("it.json", R"({"hello": "Ciao", "bye": "Arrivederci"})");
    english = Language("English", SystemLanguage::English, "en-US", "en.json");
    italian = Language("Italian", SystemLanguage::Italian, "it-IT", "it.json");
    englishPicture = std::make_shared<Picture>(Picture{"en"});
    italianPicture = std::make_shared<Picture>(Picture{"it"});
    english->localizedAssets = {quor::LocalizedAsset::Of("flag", englishPicture),
                                quor::LocalizedAsset::Of("only.english.flag", englishPicture),
                                quor::LocalizedAsset::Of("jingle", std::make_shared<Sound>(Sound{"en"}))};
    italian->localizedAssets = {quor::LocalizedAsset::Of("flag", italianPicture)};
  }

  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folders->AssetsFolder() / "Localization");
    std::ofstream(folders->AssetsFolder() / "Localization" / name, std::ios::binary) << text;
  }

  static std::shared_ptr<quor::LanguageScriptableObject> Language(const char* name, SystemLanguage language,
                                                                  const char* culture, const char* file) {
    auto data = std::make_shared<quor::LanguageScriptableObject>();
    data->name = name;
    data->language = language;
    data->cultureCode = culture;
    data->jsonFile = std::string("Localization/") + file;
    return data;
  }

  // Creates the manager with both languages, English as the fallback; it wakes up at once.
  quor::LocalizationManager& Wake() {
    return engine::CreateObject("Localization").AddComponent<quor::LocalizationManager>([this](auto& m) {
      m.fields.supportedLanguages = {english, italian};
      m.fields.fallbackLanguage = english;
    });
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TemporaryAppFolders> folders = std::make_shared<platform::TemporaryAppFolders>();
  std::shared_ptr<platform::ScriptedDeviceLocale> locale =
      std::make_shared<platform::ScriptedDeviceLocale>(SystemLanguage::Italian, "it-IT");
  std::shared_ptr<quor::LanguageScriptableObject> english;
  std::shared_ptr<quor::LanguageScriptableObject> italian;
  std::shared_ptr<Picture> englishPicture;
  std::shared_ptr<Picture> italianPicture;
};

}  // namespace localization_tests
