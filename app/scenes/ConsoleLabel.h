#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ITextLabel.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// A status label of the desktop run: every new text is printed as one line on standard output,
// behind a prefix, and shown on a screen label when one is given.
class ConsoleLabel : public engine::Component, public engine::ITextLabel {
 public:
  struct Fields {
    std::string prefix = "[status] ";
    engine::Ref<engine::RichTextLabel> shown;  // optional
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ConsoleLabel, fields)

  const std::string& Text() const override { return text_; }
  void Text(const std::string& text) override;

 private:
  std::string text_;
};

}  // namespace quor
