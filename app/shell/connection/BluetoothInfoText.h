#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The connection popup's help text: the label's authored text with four placeholders, each replaced
// by a localized line, rebuilt from the authored text on every language change.
class BluetoothInfoText : public engine::Component {
 public:
  struct Fields {
    std::string line1Key = "popup.connection.info.text.1";
    std::string line2Key = "popup.connection.info.text.2";
    std::string line3Key = "popup.connection.info.text.3";
    std::string line4Key = "popup.connection.info.text.4";
    std::string line1Placeholder = "{{LINE_1}}";
    std::string line2Placeholder = "{{LINE_2}}";
    std::string line3Placeholder = "{{LINE_3}}";
    std::string line4Placeholder = "{{LINE_4}}";
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BluetoothInfoText, fields)

  // Rebuilds the label from the authored text; nothing without a current language.
  void UpdateLocalization();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::RichTextLabel> label_;
  std::string originalText_;
  bool subscribed_ = false;
};

}  // namespace quor
