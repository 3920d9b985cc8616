#pragma once

namespace quor {

// Opens the parameter popup of a tapped block. While its popup animates, placed blocks cannot be
// picked up.
class DetailPopupController {
 public:
  // Whether a parameter popup is animating in or out (kept per runtime context).
  static bool Animating();
  static void Animating(bool value);
};

}  // namespace quor
