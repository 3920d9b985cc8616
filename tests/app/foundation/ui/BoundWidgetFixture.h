#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/BindingTarget.h"
#include "engine/input/SimulatedKeyboard.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedPointer.h"
#include "engine/ui/SimulatedScreen.h"
#include "support/LogWatcher.h"

namespace widget_tests {

// An observable component with one property of any kind for the widgets to follow.
class Reading : public Lumard::Binding::BindableComponentBase {
 public:
  engine::Value Current() const { return current_; }
  void Current(engine::Value value) { SetProperty(current_, value, "Current"); }
  ENGINE_DESCRIBED(Reading)

 private:
  engine::Value current_;
};

inline void Reading::Describe(engine::PropertyTableBuilder<Reading>& table) { table.Add("Current", &Reading::Current); }

// Adds a widget bound to the reading's Current; `init` sets its own fields first.
template <class W>
W& AddBound(engine::SceneObject& object, Reading& reading, bool emptyOnNull = false,
            const std::function<void(W&)>& init = {}) {
  return object.AddComponent<W>([&](W& w) {
    w.binding.bindingTarget =
        Lumard::Binding::Data::BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&reading), "Current");
    w.binding.emptyOnNull = emptyOnNull;
    if (init) init(w);
  });
}

// A 400 x 200 screen with a canvas that takes pointer hits, an event system, a simulated pointer and
// keyboard, and an observable reading for the widgets to bind.
class BoundWidgetTest : public ::testing::Test {
 protected:
  BoundWidgetTest() {
    player.Context().Store().Set<engine::ScreenDriver>(std::make_shared<engine::SimulatedScreen>(400, 200, 160.0f));
    pointer = &engine::SimulatedPointer::Install();
    keyboard = &engine::SimulatedKeyboard::Install();
    engine::CreateObject("events").AddComponent<engine::EventSystem>();
    reading = &engine::CreateObject("reading").AddComponent<Reading>();
    canvas = &engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    player.Step();
  }

  // A UI element of this size with its lower left corner at `at` on the screen.
  engine::SceneObject& UiObject(const std::string& name, engine::Vector2 size = {100, 50}, engine::Vector2 at = {}) {
    return engine::CreateRect(name, &canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, at, size}).GetSceneObject();
  }
  template <class W>
  W& Bound(engine::SceneObject& object, bool emptyOnNull = false, const std::function<void(W&)>& init = {}) {
    return AddBound<W>(object, *reading, emptyOnNull, init);
  }
  void Show(engine::Value value) { reading->Current(std::move(value)); }

  // Presses and releases the pointer at a screen point and steps until the event system took both.
  void Tap(engine::Vector2 at) {
    pointer->Press(at);
    pointer->Release();
    ASSERT_TRUE(player.StepUntil([&] { return pointer->Pending() == 0; }, 20));
    player.Step();
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  engine::SimulatedPointer* pointer = nullptr;
  engine::SimulatedKeyboard* keyboard = nullptr;
  Reading* reading = nullptr;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace widget_tests
