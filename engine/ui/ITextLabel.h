#pragma once

#include <string>

namespace engine {

// Anything that shows one line of text: UI labels, and on the desktop a console line. Components
// that only need to show a status take this instead of a concrete label class.
class ITextLabel {
 public:
  virtual ~ITextLabel() = default;
  virtual const std::string& Text() const = 0;
  virtual void Text(const std::string& text) = 0;
};

}  // namespace engine
