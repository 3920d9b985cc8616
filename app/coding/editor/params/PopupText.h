#pragma once

#include <string>

#include "app/foundation/localization/LocalizationManager.h"
#include "engine/font/RichTextParser.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Texts of the parameter popups: localized keys, and names the user typed, which are shown as
// written and can never add or close markup of the label.
struct PopupText {
  static std::string Localized(const std::string& key) {
    auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetLocalizedString(key) : key;
  }
  static void ShowName(const engine::Ref<engine::RichTextLabel>& label, const std::string& name) {
    if (label) label->Text(engine::RichTextParser::Escape(name));
  }
  static void Show(const engine::Ref<engine::RichTextLabel>& label, const std::string& text) {
    if (label) label->Text(text);
  }
};

}  // namespace quor
