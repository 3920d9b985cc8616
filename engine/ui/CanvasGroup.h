#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class SceneObject;

// Settings shared by a UI subtree: an alpha that multiplies the subtree's graphics, whether its
// controls are interactable, and whether its graphics take pointer hits. A group with
// IgnoreParentGroups is not affected by the groups above it. A disabled group has no effect.
class CanvasGroup : public Component, public ICanvasRaycastFilter {
 public:
  float Alpha() const { return fields.alpha; }
  void Alpha(float alpha);
  bool Interactable() const { return fields.interactable; }
  void Interactable(bool value) { fields.interactable = value; }
  bool BlocksRaycasts() const { return fields.blocksRaycasts; }
  void BlocksRaycasts(bool value) { fields.blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return fields.ignoreParentGroups; }
  void IgnoreParentGroups(bool value);

  // A group that does not block raycasts lets no hit through to its subtree (the alpha does not matter).
  bool IsRaycastLocationValid(Vector2 screenPoint) const override;

  // The product of the alphas of the enabled groups on the object and its parents, up to and
  // including the first that ignores its parent groups.
  static float EffectiveAlpha(const SceneObject& object);
  // Whether every enabled group on the object and its parents (up to the first that ignores its
  // parent groups) is interactable.
  static bool AllowsInteraction(const SceneObject& object);

  struct Fields {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
  };
  ENGINE_COPY_FIELDS(CanvasGroup, fields)

 protected:
  // The group's alpha stops or starts applying: the screen is redrawn.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fields fields;
};

}  // namespace engine
