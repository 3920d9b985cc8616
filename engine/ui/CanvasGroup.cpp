/*
 * Stores the settings of a UI subtree and answers for any object what the groups above it add up
 * to. Both static queries climb from the object to the root, skip groups that are dead or not
 * enabled, and stop early at one that ignores its parent groups. Nothing is cached, so a changed
 * setting counts from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/render/RedrawRequest.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void CanvasGroup::Alpha(float alpha) {
  if (alpha == fields.alpha) return;
  fields.alpha = alpha;
  RequestRedraw();
}

void CanvasGroup::IgnoreParentGroups(bool value) {
  if (value == fields.ignoreParentGroups) return;
  fields.ignoreParentGroups = value;
  RequestRedraw();
}

void CanvasGroup::OnEnable() { RequestRedraw(); }

void CanvasGroup::OnDisable() { RequestRedraw(); }

bool CanvasGroup::IsRaycastLocationValid(Vector2) const { return fields.blocksRaycasts; }

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (CanvasGroup* g : t->GetSceneObject().GetComponents<CanvasGroup>()) {
      if (!g->IsAlive() || !g->IsActiveAndEnabled()) continue;
      // An alpha of 0.5 below one of 0.8 gives 0.4, or 0.5 if the lower group ignores its parents.
      alpha *= g->fields.alpha;
      if (g->fields.ignoreParentGroups) return alpha;
    }
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (CanvasGroup* g : t->GetSceneObject().GetComponents<CanvasGroup>()) {
      if (!g->IsAlive() || !g->IsActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups, so a group cut off from its parents can still refuse
      // interaction itself.
      if (!g->fields.interactable) return false;
      if (g->fields.ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
