#pragma once

#include "app/coding/kit/Popup.h"

namespace quor {

// The coding screen's information popup: fixed content that opens and closes like every popup.
class InfoPopup : public Popup {
 public:
  // The scene's information popup, or null.
  static InfoPopup* Instance();

 protected:
  // Registers this popup as the scene's one, after the base's set-up.
  void WakeUp() override;
};

}  // namespace quor
