#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedScreen.h"

namespace ui_test {

// A fresh context with a simulated screen of a chosen size and helpers to build rect trees.
class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 1000, int height = 500) {
    auto screen = std::make_shared<engine::SimulatedScreen>(width, height, 160.0f);
    screen_ = screen.get();
    player_.Context().Store().Set<engine::ScreenDriver>(std::move(screen));
  }

  // A rect under `parent`, placed by the engine's rect helper (the arguments in its field order).
  engine::RectTransform& Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                              engine::Vector2 sizeDelta) {
    return engine::CreateRect(name, parent, {anchorMin, anchorMax, pivot, position, sizeDelta});
  }

  // A root canvas with a hit tester, covering the screen.
  engine::RectTransform& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
    o.AddComponent<engine::Canvas>([&](engine::Canvas& c) { c.SortingOrder(sortingOrder); });
    o.AddComponent<engine::GraphicRaycaster>();
    return *o.GetRectTransform();
  }

  engine::TestPlayer player_;
  engine::SimulatedScreen* screen_;
};

}  // namespace ui_test
