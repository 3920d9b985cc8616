#include "app/foundation/popups/PopupManager.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace quor {

void PopupManager::ChangeConnectionPopupContent(int contentIndex) {
  // Controls pass the page as a number; one that names no page would leave the view on no page.
  if (contentIndex < static_cast<int>(ConnectionContent::CONNESSION_START) ||
      contentIndex > static_cast<int>(ConnectionContent::CONNESSION_DONE))
    throw engine::ArgumentOutOfRangeException(fmt::format("No connection popup page is numbered {}.", contentIndex));
  previousContent = connectionPopup;
  ConnectionPopup(static_cast<ConnectionContent>(contentIndex));
}

void PopupManager::ChangeToPreviousContent() { ConnectionPopup(previousContent); }

void PopupManager::Describe(engine::PropertyTableBuilder<PopupManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsPopupShowing", &PopupManager::IsPopupShowing);
  table.Add("ConnectionPopup", &PopupManager::ConnectionPopup);
}

}  // namespace quor
