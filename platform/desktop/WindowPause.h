#pragma once

#include <optional>

namespace platform {

// When the desktop app counts as paused, as a phone app does in the background: while its window
// is minimised or has lost the focus. Each report of the window system gives the new pause state
// when it changed, so a minimise followed by the focus loss it brings pauses once.
class WindowPause {
 public:
  // The window was minimised (true) or restored (false); returns the new pause state on a change.
  std::optional<bool> Minimized(bool minimized) { return Set(minimized, focused_); }
  // The window gained (true) or lost (false) the focus; returns the new pause state on a change.
  std::optional<bool> Focused(bool focused) { return Set(minimized_, focused); }
  bool Paused() const { return paused_; }

 private:
  std::optional<bool> Set(bool minimized, bool focused) {
    minimized_ = minimized;
    focused_ = focused;
    const bool paused = minimized_ || !focused_;
    if (paused == paused_) return std::nullopt;
    paused_ = paused;
    return paused;
  }

  bool minimized_ = false;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace platform
