#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/views/BlocksPanGesture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/coding/DragFixture.h"

namespace coding_tests {
namespace {

// The drag fixture with a pan area over the program's part of the screen (behind the views) and
// the visible area's corners at (200, 800) and (1400, 300). The program START | MOVE MOVE | MOVE
// has START at x 100..200 around y 450 (150 high), its last column at x 420 and its deepest view's
// top at y 439.
class PanGestureTest : public DragTest {
 protected:
  PanGestureTest() {
    engine::ConstructionScope scope;
    auto* canvas = &scene.canvas->GetTransform();
    auto& area =
        engine::CreateRect("pan area", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 100}, {0, -200}}).GetSceneObject();
    area.GetTransform().SetSiblingIndex(1);  // behind the program, in front of the background
    auto& image = area.AddComponent<engine::Image>();
    auto corner = [&](const char* name, engine::Vector2 at) {
      return &engine::CreateRect(name, canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, at, {0, 0}});
    };
    engine::RectTransform* topLeft = corner("top left", {200, 800});
    engine::RectTransform* bottomRight = corner("bottom right", {1400, 300});
    pan = &area.AddComponent<quor::BlocksPanGesture>([&](quor::BlocksPanGesture& p) {
      p.fields.toDrag = &scene.content->GetTransform();
      p.fields.topLeft = topLeft;
      p.fields.bottomRight = bottomRight;
      p.fields.background = &image;
    });
  }
  void SetUp() override {
    DragTest::SetUp();
    Load("START | MOVE MOVE | MOVE");
    player.Step();
  }
  engine::Vector3 Content() const { return scene.content->GetTransform().Position(); }

  quor::BlocksPanGesture* pan = nullptr;
};

TEST_F(PanGestureTest, AShortDragMovesTheProgramWithThePointer) {
  ASSERT_EQ(quor::BlocksPanGesture::Instance(), pan);
  const engine::Vector3 before = Content();
  // The drag begins with the first movement; from there on the program follows the pointer.
  pointer->Press({1000, 700});
  pointer->MoveTo({1001, 700});
  Run();
  for (engine::Vector2 at : {engine::Vector2{1020, 710}, engine::Vector2{1050, 720}}) pointer->MoveTo(at);
  Run();
  Release();
  EXPECT_FLOAT_EQ(Content().x, before.x + 49);
  EXPECT_FLOAT_EQ(Content().y, before.y + 20);
  EXPECT_EQ(Content().z, 0);
  EXPECT_EQ(Drawn(), "START | MOVE MOVE | MOVE") << "panning changes nothing in the program";
}

// A long drag in each direction and the edge that stops it, where it stops.
struct PanCase {
  const char* name;
  engine::Vector2 by;
  float (*edge)(const quor::BlocksDrawer&);
  float stop;
};

class PanLimitTest : public PanGestureTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanLimitTest, ALongDragStopsWhereTheProgramReachesTheBorder) {
  const PanCase c = GetParam();
  const engine::Vector2 from{1000, 700};
  DragTo(from, from + c.by);
  EXPECT_FLOAT_EQ(c.edge(*scene.drawer), c.stop) << c.name << " while held";
  Release();
  EXPECT_FLOAT_EQ(c.edge(*scene.drawer), c.stop) << c.name << " after the release";
}

float StartRight(const quor::BlocksDrawer& d) {
  auto r = d.GetFirstHorizzontally();
  return r ? r->x + r->width : -1;
}
float StartBottom(const quor::BlocksDrawer& d) {
  auto r = d.GetFirstHorizzontally();
  return r ? r->y - r->height / 2 : -1;
}
float LastColumnLeft(const quor::BlocksDrawer& d) {
  auto r = d.GetLastHorizontally();
  return r ? r->x : -1;
}
float DeepestTop(const quor::BlocksDrawer& d) {
  auto r = d.GetLastVertically();
  return r ? r->y + r->height / 2 : -1;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PanLimitTest,
    ::testing::Values(PanCase{"right: START's right edge at the bottom-right x", {2000, 0}, &StartRight, 1400},
                      PanCase{"down: START's bottom at the bottom-right y", {0, -1000}, &StartBottom, 300},
                      PanCase{"left: the last column's left edge at the top-left x", {-2000, 0}, &LastColumnLeft, 200},
                      PanCase{"up: the deepest block's top at the top-left y", {0, 1000}, &DeepestTop, 800}));

}  // namespace
}  // namespace coding_tests
