/*
 * Switches the connection page of a popup manager by number and checks the current page, the
 * remembered previous page and the change announcements. An undo does not remember the page it
 * leaves, so a second undo stays where it is.
 */
#include <gtest/gtest.h>

#include "app/foundation/popups/PopupManager.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

using quor::ConnectionContent;
using quor::PopupManager;

TEST(ConnectionPopupPages, APageChangeCanBeUndoneOnceAndUndoingAgainStaysThere) {
  engine::TestPlayer player;
  auto& manager = engine::CreateObject("connection").AddComponent<PopupManager>();
  int announced = 0;
  auto connection = manager.PropertyChanged.Connect([&](auto*, const auto& e) {
    if (e.PropertyName == "ConnectionPopup") ++announced;
  });
  manager.ConnectionPopup(ConnectionContent::CONNESSION_INFO);
  manager.ChangeConnectionPopupContent(2);
  EXPECT_EQ(manager.ConnectionPopup(), ConnectionContent::CONNESSION_ATTEMPT);
  EXPECT_EQ(manager.previousContent, ConnectionContent::CONNESSION_INFO);
  manager.ChangeToPreviousContent();
  EXPECT_EQ(manager.ConnectionPopup(), ConnectionContent::CONNESSION_INFO);
  manager.ChangeToPreviousContent();
  EXPECT_EQ(manager.ConnectionPopup(), ConnectionContent::CONNESSION_INFO);
  EXPECT_EQ(manager.previousContent, ConnectionContent::CONNESSION_INFO);
  // The three are the direct set to CONNESSION_INFO, the change to CONNESSION_ATTEMPT and the
  // first undo.
  EXPECT_EQ(announced, 3);  // the last undo changed nothing
}

TEST(ConnectionPopupPages, ANumberThatNamesNoPageIsRefusedAndChangesNothing) {
  engine::TestPlayer player;
  auto& manager = engine::CreateObject("connection").AddComponent<PopupManager>();
  // Moves away from the starting page first, so current and previous differ and a refused number
  // that altered either one would show.
  manager.ChangeConnectionPopupContent(3);
  for (int bad : {-1, 5}) {
    EXPECT_THROW(manager.ChangeConnectionPopupContent(bad), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(manager.ConnectionPopup(), ConnectionContent::CONNESSION_FAIL);
    EXPECT_EQ(manager.previousContent, ConnectionContent::CONNESSION_START);
  }
}
