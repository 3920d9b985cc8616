#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A 2D skeletal character on a UI canvas: a skeleton (a skeleton file of the app's assets) posed by
// its animation state and drawn as sprites on its bones, with the skeleton's origin at the rect's
// pivot and `scale` canvas units per skeleton unit. It advances in the animation turn of the frame
// (see FrameLoop) by the frame's scaled delta times `timeScale`, unless frozen; a frozen character
// keeps its pose, its time and its events until it is unfrozen.
//
// Without skeleton data (none set, or a file that could not be read) the character is empty: it
// draws nothing, and the animations asked of it are refused with a warning, so callers never need
// to check.
class SkeletonGraphic : public Graphic, public IFrameAnimated {
 public:
  const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return skeletonFields.skeletonData; }
  // Sets the data; the character is built anew in its setup pose at its next use, starting
  // `startingAnimation` (set the starting animation before that).
  void SkeletonDataAsset(std::shared_ptr<const SkeletonData> data);
  // NOLINTBEGIN(readability-identifier-naming): the properties keep the names the system gives them.
  const std::string& startingAnimation() const { return skeletonFields.startingAnimation; }
  void startingAnimation(std::string name) { skeletonFields.startingAnimation = std::move(name); }
  bool startingLoop() const { return skeletonFields.startingLoop; }
  void startingLoop(bool loop) { skeletonFields.startingLoop = loop; }
  // Canvas units per skeleton unit; a non-finite scale is refused with a warning.
  float scale() const { return skeletonFields.scale; }
  void scale(float value);
  // NOLINTEND(readability-identifier-naming)
  // Reads a skeleton file and uses it; a file that cannot be read logs an error naming the file and
  // the fault, leaves the character empty and returns false.
  bool LoadSkeleton(const std::filesystem::path& path);

  engine::Skeleton& Skeleton();
  engine::AnimationState& AnimationState();

  // NOLINTBEGIN(readability-identifier-naming): the properties keep the names the system gives them.
  bool freeze() const { return skeletonFields.freeze; }
  void freeze(bool value) { skeletonFields.freeze = value; }
  float timeScale() const { return skeletonFields.timeScale; }
  // A negative or non-finite scale is refused with a warning.
  void timeScale(float value);
  // NOLINTEND(readability-identifier-naming)

  void Draw(DrawContext& context) const override;

  struct SkeletonFields {
    std::shared_ptr<const SkeletonData> skeletonData;
    // Played on track 0 when the character is built, when not empty.
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool freeze = false;
    float scale = 1;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A destroyed character ends its entries (End is raised), so nothing waits on them forever.
  void OnDestroy() override;
  void AnimationStep(double deltaTime) override;

  SkeletonFields skeletonFields;

 private:
  // Builds the skeleton and the animation state when the data changed (also after a copy).
  void Build() const;

  mutable const SkeletonData* built_ = nullptr;
  mutable bool builtOnce_ = false;
  mutable bool reported_ = false;  // the lack of data was logged
  mutable std::unique_ptr<engine::Skeleton> skeleton_;
  mutable std::unique_ptr<engine::AnimationState> state_;
  engine::Color drawnColor_ = engine::Color::White();
};

}  // namespace engine
