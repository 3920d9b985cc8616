#include "app/foundation/binding/BoundUIGraphics.h"

#include <algorithm>
#include <utility>

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichTextLabel.h"

namespace Lumard::Binding::BindingBehaviours {

namespace {

// A destroyed asset reads as absent, as everywhere else in values.
template <class Asset>
bool Usable(const std::shared_ptr<Asset>& asset) {
  return asset && !asset->IsDestroyed();
}

// The current look of every graphic of `target`, position by position.
MultiGraphicsData CaptureLook(const MultiGraphicsData& target) {
  MultiGraphicsData look;
  look.graphics.reserve(target.graphics.size());
  for (const GraphicsData& entry : target.graphics) {
    engine::Graphic* graphic = entry.graphic.Get();
    // An entry whose graphic is gone keeps its place, so the positions still match.
    look.graphics.push_back(graphic ? GraphicsData(*graphic) : GraphicsData());
  }
  return look;
}

}  // namespace

void BoundUIGraphics::CopyEditorFields(const engine::Component& source) {
  MultiStateBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundUIGraphics&>(source).fields;
}

void BoundUIGraphics::BeginStates() {
  if (fields.stateData.size() < multiState.triggers.size())
    engine::Log::Error("BoundUIGraphics on '{}' has {} state looks for {} trigger combinations.", Name(),
                       fields.stateData.size(), multiState.triggers.size());
  if (fields.defaultData.graphics.empty()) {
    // A graphic listed by several states gives several entries: each state's entries are restored
    // by the default state in the same order.
    for (const MultiGraphicsData& state : fields.stateData)
      for (const GraphicsData& entry : state.graphics)
        if (engine::Graphic* graphic = entry.graphic.Get()) fields.defaultData.graphics.emplace_back(*graphic);
  }
  MultiStateBoundBehaviour::BeginStates();
}

void BoundUIGraphics::OnDisable() {
  MultiStateBoundBehaviour::OnDisable();
  // Disabling the component alone leaves the blend running; a deactivation stops it right after
  // this callback, and a view being destroyed leaves its graphics as they are.
  if (!IsBlending() || !IsAlive() || GetSceneObject().ActiveInHierarchy()) return;
  StopMove();
  if (const MultiGraphicsData* target = Target(LastState())) ApplyAtOnce(*target);
}

const MultiGraphicsData* BoundUIGraphics::Target(int index) const {
  if (index == -1) return &fields.defaultData;
  if (index < 0 || static_cast<size_t>(index) >= fields.stateData.size()) {
    engine::Log::Error("BoundUIGraphics on '{}' has no look for state {} (it has {}).", Name(), index,
                       fields.stateData.size());
    return nullptr;
  }
  return &fields.stateData[static_cast<size_t>(index)];
}

void BoundUIGraphics::StopMove() {
  StopRoutine(move_);
  move_ = {};
}

void BoundUIGraphics::ApplyAtOnce(const MultiGraphicsData& target) { SetGraphic(target, target, 1); }

void BoundUIGraphics::GoToState(int index) {
  const MultiGraphicsData* target = Target(index);
  if (!target) return;
  // Only the blend is stopped: the view's pending state check is a routine of it too, and stopping
  // it would lose a state change reported in this frame.
  StopMove();
  if (first_) {
    first_ = false;
    ApplyAtOnce(*target);
    return;
  }
  // A blend of no duration would divide by zero (or never advance): the state is shown at once.
  if (!IsAlive() || !GetSceneObject().ActiveInHierarchy() || !(fields.transitionTime > 0)) {
    ApplyAtOnce(*target);
    return;
  }
  move_ = StartRoutine(MoveAsync(*target));
}

engine::Routine BoundUIGraphics::MoveAsync(MultiGraphicsData target) {
  t_ = 0;
  const MultiGraphicsData start = CaptureLook(target);
  while (t_ < 1) {
    // Checked every step: a duration changed to zero during a blend ends it with this step.
    t_ = fields.transitionTime > 0 ? t_ + engine::Time::DeltaTime() / fields.transitionTime : 1;
    v_ = fields.transitionCurve.Evaluate(t_);
    SetGraphic(start, target, v_);
    co_await engine::NextFrame();
  }
}

void BoundUIGraphics::SetGraphic(const MultiGraphicsData& start, const MultiGraphicsData& end, float transition) {
  if (start.graphics.size() != end.graphics.size())
    engine::Log::Error(
        "BoundUIGraphics on '{}': a look of {} graphics blends towards one of {}; only the first {} blend.", Name(),
        start.graphics.size(), end.graphics.size(), std::min(start.graphics.size(), end.graphics.size()));
  const size_t count = std::min(start.graphics.size(), end.graphics.size());
  for (size_t i = 0; i < count; ++i) SetGraphic(start.graphics[i], end.graphics[i], transition);
}

void BoundUIGraphics::SetGraphic(const GraphicsData& start, const GraphicsData& end, float transition) {
  engine::Graphic* graphic = end.graphic.Get();
  if (!graphic) return;
  // Color::Lerp clamps the factor, so a curve that overshoots never leaves the two colours' range;
  // a factor that is not a number counts as the start.
  const float factor = transition == transition ? transition : 0.0f;
  graphic->Color(engine::Color::Lerp(start.color, end.color, factor));
  const GraphicsData& content = factor >= 0.5f ? end : start;
  if (Usable(content.texture2D)) {
    if (auto* raw = dynamic_cast<engine::RawImage*>(graphic)) {
      raw->Texture(content.texture2D);
      return;
    }
  }
  if (Usable(content.sprite)) {
    if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
      image->Sprite(content.sprite);
      return;
    }
  }
  if (!content.text.empty())
    if (auto* label = dynamic_cast<engine::RichTextLabel*>(graphic)) label->Text(content.text);
}

}  // namespace Lumard::Binding::BindingBehaviours
