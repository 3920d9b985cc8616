/*
 * Checks that tapping a closer opens its popup when closed and closes it when open, that taps
 * during an animation are dropped, and that a closer without a popup does nothing. The info, save
 * and load closers have no popup assigned here, while PopupCloser gets one through its toClose
 * field. Tap calls the click handler directly; TapAndSettle also steps time until no popup
 * animates, after which IsOpen can be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/coding/screen/InfoPopup.h"
#include "app/coding/screen/InfoPopupCloser.h"
#include "app/coding/screen/LoadPopup.h"
#include "app/coding/screen/LoadPopupCloser.h"
#include "app/coding/screen/PopupCloser.h"
#include "app/coding/screen/SavePopup.h"
#include "app/coding/screen/SavePopupCloser.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "tests/app/coding/EditorFixture.h"

namespace coding_tests {
namespace {

// The screen's three popups, each on a panel of its own, and a closer object for each kind.
class PopupClosersTest : public EditorTest {
 public:
  PopupClosersTest() {
    engine::ConstructionScope scope;
    auto* canvas = &scene.canvas->GetTransform();
    auto& open = engine::CreateRect("open", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    auto& closed = engine::CreateRect("closed", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, -900}, {100, 100}});
    // Each popup component sits on an object of its own and is given a separate panel, with its
    // canvas group already added. The open and closed places are shared.
    auto setUp = [&](quor::Popup& p, const char* name) {
      auto& panel = engine::CreateRect(name, canvas).GetSceneObject();
      panel.AddComponent<engine::CanvasGroup>();
      p.popupFields.openTransform = &open;
      p.popupFields.closeTransform = &closed;
      p.popupFields.duration = 0.1f;
      p.popupFields.popup = &panel;
    };
    info = &engine::CreateObject("info").AddComponent<quor::InfoPopup>(
        [&](quor::InfoPopup& p) { setUp(p, "info panel"); });
    save = &engine::CreateObject("save").AddComponent<quor::SavePopup>(
        [&](quor::SavePopup& p) { setUp(p, "save panel"); });
    load = &engine::CreateObject("load").AddComponent<quor::LoadPopup>(
        [&](quor::LoadPopup& p) { setUp(p, "load panel"); });
    auto& closers = engine::CreateObject("closers");
    closers.AddComponent<quor::InfoPopupCloser>();
    closers.AddComponent<quor::SavePopupCloser>();
    closers.AddComponent<quor::LoadPopupCloser>();
    // This closer points at the info popup, so two closers act on the same popup. The test of a
    // tap during an animation makes use of that.
    closers.AddComponent<quor::PopupCloser>([this](quor::PopupCloser& c) { c.fields.toClose = info; });
  }

  template <class Closer>
  void Tap() {
    engine::PointerEventData event;
    // Closers are found by type, and one must exist or the null pointer is used. No time is
    // stepped, so a popup that starts to move is still animating on return.
    engine::FindObjectOfType<Closer>()->OnPointerClick(event);
  }
  // Taps, lets the popup finish its animation, and tells whether it is open then.
  template <class Closer>
  void TapAndSettle() {
    // The closer type does not tell which popup it moves, so the wait covers all three. The caller
    // reads IsOpen itself.
    Tap<Closer>();
    EXPECT_TRUE(
        player.StepUntil([&] { return !info->IsAnimating() && !save->IsAnimating() && !load->IsAnimating(); }, 100))
        << "the popup never settled";
  }

  quor::InfoPopup* info = nullptr;
  quor::SavePopup* save = nullptr;
  quor::LoadPopup* load = nullptr;
};

TEST_F(PopupClosersTest, EachPopupRegistersItselfAsTheScenesOne) {
  // The popups are read through Instance only after a first step has run.
  player.Step();
  EXPECT_EQ(quor::InfoPopup::Instance(), info);
  EXPECT_EQ(quor::SavePopup::Instance(), save);
  EXPECT_EQ(quor::LoadPopup::Instance(), load);
}

TEST_F(PopupClosersTest, EachCloserOpensItsPopupAndASecondTapClosesIt) {
  player.Step();
  struct Row {
    const char* name;
    // The closer type is a template argument and cannot be stored in a row, so each row wraps its
    // call in a function.
    std::function<void(PopupClosersTest&)> tap;
    std::function<const quor::Popup&(PopupClosersTest&)> popup;
  };
  const Row rows[] = {
      {"info closer", [](PopupClosersTest& t) { t.TapAndSettle<quor::InfoPopupCloser>(); },
       [](PopupClosersTest& t) -> const quor::Popup& { return *t.info; }},
      {"save closer", [](PopupClosersTest& t) { t.TapAndSettle<quor::SavePopupCloser>(); },
       [](PopupClosersTest& t) -> const quor::Popup& { return *t.save; }},
      {"load closer", [](PopupClosersTest& t) { t.TapAndSettle<quor::LoadPopupCloser>(); },
       [](PopupClosersTest& t) -> const quor::Popup& { return *t.load; }},
      {"closer given a popup", [](PopupClosersTest& t) { t.TapAndSettle<quor::PopupCloser>(); },
       [](PopupClosersTest& t) -> const quor::Popup& { return *t.info; }},
  };
  // A row ends with its popup closed again. The last row needs this, as it taps the same info
  // popup as the first.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.tap(*this);
    EXPECT_TRUE(row.popup(*this).IsOpen());
    row.tap(*this);
    EXPECT_FALSE(row.popup(*this).IsOpen());
  }
}

TEST_F(PopupClosersTest, ATapWhileThePopupAnimatesIsDropped) {
  player.Step();
  Tap<quor::InfoPopupCloser>();
  // The second tap goes through another closer but reaches the same popup. If it counted, the
  // popup would end up closed.
  Tap<quor::PopupCloser>();
  ASSERT_TRUE(player.StepUntil([&] { return !info->IsAnimating(); }, 100));
  EXPECT_TRUE(info->IsOpen()) << "the second tap came during the opening";
}

TEST_F(PopupClosersTest, AClosersTapWithoutItsPopupDoesNothing) {
  // After this the save pointer must not be used. The taps below therefore go through Tap and not
  // TapAndSettle, which would ask that popup whether it animates.
  engine::Destroy(save->GetSceneObject());
  player.Step();
  EXPECT_EQ(quor::SavePopup::Instance(), nullptr);
  Tap<quor::SavePopupCloser>();
  auto& closer = *engine::FindObjectOfType<quor::PopupCloser>();
  // Covers the other way to have no popup: the closer is there, but its field is null. The info
  // popup it pointed at before must stay still.
  closer.fields.toClose = nullptr;
  Tap<quor::PopupCloser>();
  EXPECT_FALSE(info->IsOpen());
  EXPECT_FALSE(info->IsAnimating());
}

}  // namespace
}  // namespace coding_tests
