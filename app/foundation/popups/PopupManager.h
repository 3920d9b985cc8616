#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/popups/ConnectionContent.h"

namespace quor {

// Holds which page the robot-connection popup shows and whether it is showing; the popup view binds
// to both properties. Its state changes only when someone sets it.
class PopupManager : public Lumard::Binding::BindableComponentBase {
 public:
  // The page shown before the last ChangeConnectionPopupContent.
  ConnectionContent previousContent = ConnectionContent::CONNESSION_START;

  bool IsPopupShowing() const { return isPopupShowing; }
  void IsPopupShowing(bool value) { SetProperty(isPopupShowing, value, "IsPopupShowing"); }
  ConnectionContent ConnectionPopup() const { return connectionPopup; }
  void ConnectionPopup(ConnectionContent value) { SetProperty(connectionPopup, value, "ConnectionPopup"); }

  // Remembers the current page in previousContent, then shows the page numbered contentIndex.
  // Throws ArgumentOutOfRangeException, changing nothing, for a number that names no page.
  void ChangeConnectionPopupContent(int contentIndex);
  // Shows previousContent again; previousContent itself stays.
  void ChangeToPreviousContent();

  ENGINE_DESCRIBED(PopupManager)

 private:
  // The system's own names, kept verbatim.
  bool isPopupShowing = false;                                              // NOLINT(readability-identifier-naming)
  ConnectionContent connectionPopup = ConnectionContent::CONNESSION_START;  // NOLINT(readability-identifier-naming)
};

}  // namespace quor
