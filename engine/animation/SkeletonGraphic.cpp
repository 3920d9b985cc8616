/*
 * Poses and draws a skeleton, building the skeleton and its animation state lazily: new data or
 * copied fields mark them out of date, and Build makes them anew at the next access, step or draw.
 * A step advances the state, applies it to the skeleton and, if that changed something, updates
 * the world transforms and asks for a redraw. Without data a one-bone placeholder keeps the
 * accessors usable while nothing is drawn.
 */
#include "engine/animation/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/render/SkeletonDrawer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The data of a character without one: a lone bone, nothing to show, no animations.
std::shared_ptr<const SkeletonData> EmptyData(const std::string& name) {
  auto data = std::make_shared<SkeletonData>();
  data->name = name;
  data->bones.push_back({"root"});
  return data;
}

}  // namespace

void SkeletonGraphic::SkeletonDataAsset(std::shared_ptr<const SkeletonData> data) {
  skeletonFields.skeletonData = std::move(data);
  reported_ = false;
  built_ = nullptr;
  // Clearing this forces a rebuild even when the same data is set again, which a comparison of
  // pointers alone would miss.
  builtOnce_ = false;
  SetVisualDirty();
}

void SkeletonGraphic::scale(float value) {
  if (!std::isfinite(value)) {
    Log::Warning("SkeletonGraphic on '{}': refused the scale {}", Name(), value);
    return;
  }
  SetVisual(skeletonFields.scale, value);
}

bool SkeletonGraphic::LoadSkeleton(const std::filesystem::path& path) {
  try {
    SkeletonDataAsset(SkeletonData::Load(path));
    return true;
  } catch (const EngineException& e) {
    Log::Error("SkeletonGraphic on '{}': the skeleton file cannot be used: {}", Name(), e.what());
  }
  SkeletonDataAsset(nullptr);
  reported_ = true;  // the error just said why
  return false;
}

void SkeletonGraphic::Build() const {
  const SkeletonData* wanted = skeletonFields.skeletonData.get();
  // Two fields are needed: with no data both pointers are null, and builtOnce_ tells "built empty"
  // from "not built yet".
  if (builtOnce_ && built_ == wanted) return;
  builtOnce_ = true;
  built_ = wanted;
  auto data = skeletonFields.skeletonData;
  if (!data) {
    if (!reported_) Log::Warning("SkeletonGraphic on '{}' has no skeleton and does nothing", Name());
    reported_ = true;
    // The placeholder goes into the local pointer; built_ stays null, and Draw relies on that to
    // draw nothing.
    data = EmptyData(Name());
  }
  skeleton_ = std::make_unique<engine::Skeleton>(data);
  state_ = std::make_unique<engine::AnimationState>(data);
  if (wanted && !skeletonFields.startingAnimation.empty()) {
    state_->SetAnimation(0, skeletonFields.startingAnimation, skeletonFields.startingLoop);
    // Applied at once, so a drawing before the first step already shows the starting animation
    // rather than the setup pose.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
  }
}

engine::Skeleton& SkeletonGraphic::Skeleton() {
  Build();
  return *skeleton_;
}

engine::AnimationState& SkeletonGraphic::AnimationState() {
  Build();
  return *state_;
}

void SkeletonGraphic::timeScale(float value) {
  if (!std::isfinite(value) || value < 0) {
    Log::Warning("SkeletonGraphic on '{}': refused the time scale {}", Name(), value);
    return;
  }
  skeletonFields.timeScale = value;
}

void SkeletonGraphic::AnimationStep(double deltaTime) {
  Build();
  // A colour set on the skeleton shows in the next drawing, frozen or not.
  if (skeleton_->Color() != drawnColor_) {
    drawnColor_ = skeleton_->Color();
    SetVisualDirty();
  }
  if (skeletonFields.freeze) return;
  state_->Update(deltaTime * skeletonFields.timeScale);
  if (state_->Apply(*skeleton_)) {
    skeleton_->UpdateWorldTransform();
    SetVisualDirty();
  }
}

void SkeletonGraphic::Draw(DrawContext& context) const {
  Build();
  const RectTransform* rt = GetRectTransform();
  if (!rt || !built_) return;
  float s = skeletonFields.scale;
  Matrix4x4 toWorld = rt->LocalToWorldMatrix() * Matrix4x4::TRS({}, Quaternion::Identity(), {s, s, 1});
  SkeletonDrawer::Draw(context, *skeleton_, toWorld, DrawColor());
}

void SkeletonGraphic::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  skeletonFields = static_cast<const SkeletonGraphic&>(source).skeletonFields;
  // The copied fields may hold the same data with another starting animation, which the pointer
  // check in Build would take for unchanged.
  builtOnce_ = false;
}

void SkeletonGraphic::OnEnable() {
  Graphic::OnEnable();
  AnimationSystem::Get().Add(*this, *this);
}

void SkeletonGraphic::OnDestroy() {
  // A character that was not built has no entries to end, so none is built here.
  if (state_) state_->ClearTracks();
}

void SkeletonGraphic::OnDisable() {
  Graphic::OnDisable();
  if (auto* context = RuntimeContext::TryCurrent())
    if (auto* system = context->Store().Find<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
