#pragma once

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/SimulatedKeyboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ITextLabel.h"
#include "engine/ui/SimulatedPointer.h"

namespace ui_test {

// A label for tests: it keeps the text it is given.
class TestLabel : public engine::Component, public engine::ITextLabel {
 public:
  const std::string& Text() const override { return text_; }
  void Text(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

// Records what widgets raise, as "name:value" lines, through persistent listeners.
class EventRecorder : public engine::Component {
 public:
  std::vector<std::string> lines;

  void Float(float v) { lines.push_back("float:" + Short(v)); }
  void Range(float low, float high) { lines.push_back("range:" + Short(low) + "-" + Short(high)); }
  void Bool(bool v) { lines.push_back(std::string("bool:") + (v ? "on" : "off")); }
  void ValueChanged(const std::string& v) { lines.push_back("changed:" + v); }
  void EndEdit(const std::string& v) { lines.push_back("end:" + v); }
  void Submit(const std::string& v) { lines.push_back("submit:" + v); }
  void Clicked() { lines.push_back("click"); }
  void Selected(engine::SceneObject* o) { lines.push_back("selected:" + (o ? o->Name() : std::string("none"))); }

  static std::string Short(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

// A 1000 x 500 screen with a canvas (one canvas unit per pixel), an event system, a simulated pointer
// and keyboard, and a recorder for widget events.
class WidgetFixture : public UiFixture {
 protected:
  WidgetFixture() {
    pointer_ = &engine::SimulatedPointer::Install();
    keyboard_ = &engine::SimulatedKeyboard::Install();
    events_ = &engine::CurrentWorld().CreateObject("events").AddComponent<engine::EventSystem>();
    canvas_ = &MakeCanvas("canvas");
    recorder_ = &engine::CurrentWorld().CreateObject("recorder").AddComponent<EventRecorder>();
    player_.Step();
  }

  // A rect of `size` centred on the screen point `centre`, with a graphic that takes hits.
  engine::RectTransform& Panel(const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                               engine::Vector2 size) {
    auto& rt = Rect(name, parent ? parent : canvas_, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    rt.GetSceneObject().AddComponent<engine::Graphic>();
    return rt;
  }

  // Steps one frame per queued pointer state, then one more so late updates see the last one.
  void RunPointer() {
    ASSERT_TRUE(player_.StepUntil([&] { return pointer_->Pending() == 0; }, 1000));
    player_.Step();
  }
  // Presses at `from`, moves in `steps` equal steps to `to` (one frame each) and releases there.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
    pointer_->Press(from);
    for (int i = 1; i <= steps; ++i)
      pointer_->MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    pointer_->Release();
    RunPointer();
  }
  void Tap(engine::Vector2 at) {
    pointer_->Press(at);
    pointer_->Release();
    RunPointer();
  }
  const std::vector<std::string>& Recorded() const { return recorder_->lines; }

  engine::SimulatedPointer* pointer_;
  engine::SimulatedKeyboard* keyboard_;
  engine::EventSystem* events_;
  engine::RectTransform* canvas_;
  EventRecorder* recorder_;
};

using Lines = std::vector<std::string>;

}  // namespace ui_test
