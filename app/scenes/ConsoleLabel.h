#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/ITextLabel.h"

namespace quor {

// A status label of the window-less desktop run: every new text is printed as one line on standard
// output, behind a prefix.
class ConsoleLabel : public engine::Component, public engine::ITextLabel {
 public:
  std::string prefix = "[status] ";

  const std::string& Text() const override { return text_; }
  void Text(const std::string& text) override;

 private:
  std::string text_;
};

}  // namespace quor
