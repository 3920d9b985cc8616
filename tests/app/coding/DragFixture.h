/*
 * Builds a small coding screen and lets tests drag blocks across it with a simulated pointer. The
 * constructor creates the editor scene first, then hangs the background, palette page and bin on
 * its canvas; SetUp runs the frame that draws the first program. DragTo and Release put pointer
 * events into a queue, and Run steps the player until the queue is empty, so a test sees the
 * outcome after these calls. The On helpers turn views, spawners and fixed areas into screen
 * points for them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/coding/editor/drag/BinZone.h"
#include "app/coding/editor/drag/LedBlockSpawner.h"
#include "app/coding/editor/drag/MovementBlockSpawner.h"
#include "app/coding/editor/drag/ProgramBlockSpawner.h"
#include "app/coding/editor/drag/SpawnerDragger.h"
#include "app/coding/editor/drag/SpawnersDrawer.h"
#include "app/coding/editor/drag/SpawnersHolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SimulatedPointer.h"
#include "engine/ui/SimulatedScreen.h"
#include "tests/app/coding/EditorFixture.h"

namespace coding_tests {

// A spawner template of one kind at place `index` of its page.
template <class Kind, class Init>
engine::Template SpawnerTemplate(quor::BlockType type, int index, Init init) {
  // The type, index and init are captured by value because the template outlives this call: the
  // drawer keeps it and builds its spawners from it later.
  return [type, index, init](engine::Transform* parent) -> engine::SceneObject& {
    auto& o = ViewObject("spawner " + quor::TypeName(type), parent, {LayoutSizes::kBlockWidth, 150});
    o.GetRectTransform()->AnchoredPosition({120.0f * static_cast<float>(index), 0});
    o.AddComponent<engine::CanvasGroup>();
    o.AddComponent<Kind>([&](Kind& spawner) {
      spawner.holder.type = type;
      init(spawner);
    });
    o.AddComponent<quor::SpawnerDragger>();
    return o;
  };
}

// The coding screen's editor, palette and bin on a 1600 x 900 screen, driven by the simulated
// pointer through the event system. The program's content has its left-middle point at (100, 450);
// the palette page holds MOVE, LED, LOOP and PROGRAM spawners at x = 100, 220, 340, 460 (y = 100);
// the bin lies at (1400..1550, 25..175); everything else is background.
class DragTest : public CodingStorage {
 protected:
  DragTest() {
    auto screen = std::make_shared<engine::SimulatedScreen>(1600, 900, 160.0f);
    player.Context().Store().Set<engine::ScreenDriver>(screen);
    pointer = &engine::SimulatedPointer::Install();
    engine::CurrentWorld().CreateObject("events").AddComponent<engine::EventSystem>(
        [](engine::EventSystem& e) { e.PixelDragThreshold(0); });
    scene.Build(false);
    engine::ConstructionScope scope;
    auto& background =
        engine::CreateRect("background", &scene.canvas->GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
            .GetSceneObject();
    background.AddComponent<engine::Image>();
    background.Tag("background");
    // The background is created after the program's content, and later siblings lie in front;
    // moved to the first place, it no longer covers the program.
    background.GetTransform().SetAsFirstSibling();
    auto& page =
        engine::CreateRect("page", &scene.canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {100, 20}, {1000, 160}})
            .GetSceneObject();
    using quor::BlockType;
    // A template's place in this list has to match its index argument, since the tests address the
    // same spawner by children[3] and by OnSpawner(3).
    page.AddComponent<quor::SpawnersDrawer>([](quor::SpawnersDrawer& d) {
      d.fields.spawners = {
          SpawnerTemplate<quor::MovementBlockSpawner>(
              BlockType::MOVE, 0,
              [](quor::MovementBlockSpawner& s) { s.fields.movementType = quor::MovementType::FORWARD; }),
          SpawnerTemplate<quor::LedBlockSpawner>(BlockType::LED, 1, [](quor::LedBlockSpawner&) {}),
          SpawnerTemplate<quor::Spawner>(BlockType::LOOP, 2, [](quor::Spawner&) {}),
          SpawnerTemplate<quor::ProgramBlockSpawner>(BlockType::PROGRAM, 3, [](quor::ProgramBlockSpawner&) {}),
      };
    });
    pageObject = &page;
    engine::CurrentWorld().CreateObject("palette").AddComponent<quor::SpawnersHolder>(
        [&page](quor::SpawnersHolder& h) { h.fields.spawners = {page.GetComponent<quor::SpawnersDrawer>()}; });
    auto& bin =
        engine::CreateRect("bin", &scene.canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {1400, 25}, {150, 150}})
            .GetSceneObject();
    bin.AddComponent<engine::Image>();
    bin.Tag("bin");
    bin.AddComponent<quor::BinZone>([&bin](quor::BinZone& z) { z.fields.bin = bin.GetComponent<engine::Image>(); });
    binObject = &bin;
  }

  void SetUp() override { player.Step(); }

  // Screen points: the middle of the view drawn at (column, row), of a spawner, of the bin.
  engine::Vector2 OnView(int column, int row, bool slot = false) const {
    quor::Block* view = scene.ViewAt(column, row, slot);
    EXPECT_TRUE(view != nullptr) << "nothing drawn at " << column << "," << row;
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so a missing view is handled here and the caller goes on with the point (0, 0).
    if (!view) return {};
    engine::Vector3 p = view->GetTransform().Position();
    // Views are pivoted at the middle of their left side, so half the width is added: START at
    // (100, 450) gives (150, 450).
    return {p.x + LayoutSizes::kBlockWidth / 2, p.y};
  }
  static engine::Vector2 OnSpawner(int index) { return {150.0f + 120.0f * static_cast<float>(index), 100}; }
  static engine::Vector2 OnBin() { return {1475, 100}; }
  static engine::Vector2 OnBackground() { return {800, 800}; }

  // Presses at `from`, moves to `to` in steps, and stays there for `hold` frames.
  void DragTo(engine::Vector2 from, engine::Vector2 to, int hold = 3) {
    pointer->Press(from);
    // Four equal moves: from (150, 100) to (550, 500) the pointer visits (250, 200), (350, 300),
    // (450, 400) and then the target itself. Both points were computed before the press, so they
    // refer to the layout as it was before a block is picked up.
    for (int i = 1; i <= 4; ++i) pointer->MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
    for (int i = 0; i < hold; ++i) pointer->MoveTo(to);
    Run();
  }
  void Release() {
    pointer->Release();
    Run();
    player.Step();
  }
  void Run() {
    // A failed ASSERT leaves just Run; DragTo and the test carry on after a stuck queue, with the
    // failure recorded.
    ASSERT_TRUE(player.StepUntil([&] { return pointer->Pending() == 0; }, 200)) << "the pointer queue stuck";
  }

  std::string Drawn() const { return scene.Program(); }
  void Load(const std::string& text) {
    quor::ProgramData program;
    program.Columns = Parse(text);
    scene.editor->SetData(program);
  }
  quor::SpawnersDrawer& Page() const { return *pageObject->GetComponent<quor::SpawnersDrawer>(); }

  EditorScene scene;
  engine::SimulatedPointer* pointer = nullptr;
  engine::SceneObject* pageObject = nullptr;
  engine::SceneObject* binObject = nullptr;
};

}  // namespace coding_tests
