/*
 * Answers size queries for layout groups and writes the resulting positions into child rects. A
 * size query measures each enabled layout element of an object on the requested axis, then picks
 * one answer by priority. Placement goes through one helper that fixes the anchors to an edge
 * first, so that position and size can be written as plain distances from it.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

enum class Property { Min, Preferred, Flexible };

// Takes 40 at priority 1 from the answers 50 at priority 0, 30 at priority 1 and 40 at priority 1:
// a higher priority replaces the value even with a smaller one, and equals keep the larger.
float GetProperty(RectTransform& rect, int axis, Property property) {
  // Gathered first, so the walk over the components is over before any measuring code runs.
  std::vector<ILayoutElement*> elements;
  for (const auto& c : rect.GetSceneObject().Components())
    if (c->IsAlive() && c->IsActiveAndEnabled())
      if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) elements.push_back(e);
  float value = 0;
  // Starting at -1 with value 0 means an element with a priority below -1 is never heard.
  int priority = -1;
  for (ILayoutElement* e : elements) {
    if (axis == 0)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
    float v = 0;
    switch (property) {
      case Property::Min: v = axis == 0 ? e->MinWidth() : e->MinHeight(); break;
      case Property::Preferred: v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight(); break;
      case Property::Flexible: v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight(); break;
    }
    // NaN and negative values say nothing.
    if (!(v >= 0)) continue;
    int p = e->LayoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  // An infinite answer can win the comparison above, and then counts as 0 here.
  return std::isfinite(value) ? value : 0;
}

// Each property is written only when it differs, so repeating a placement with the same numbers
// sets nothing.
void SetAnchoredAxis(RectTransform& child, int axis, float position, float size, bool setSize) {
  Vector2 anchorMin = child.AnchorMin();
  Vector2 anchorMax = child.AnchorMax();
  // Left edge for x, top edge for y: layouts run from the upper-left corner.
  float edge = axis == 0 ? 0.0f : 1.0f;
  (axis == 0 ? anchorMin.x : anchorMin.y) = edge;
  (axis == 0 ? anchorMax.x : anchorMax.y) = edge;
  if (!(anchorMin == child.AnchorMin())) child.AnchorMin(anchorMin);
  if (!(anchorMax == child.AnchorMax())) child.AnchorMax(anchorMax);
  // With both anchors on one edge, the size delta along this axis is the size itself.
  Vector2 sizeDelta = child.SizeDelta();
  if (setSize) (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
  if (!(sizeDelta == child.SizeDelta())) child.SizeDelta(sizeDelta);
  float s = axis == 0 ? sizeDelta.x : sizeDelta.y;
  // The anchored position locates the pivot, not the edge. Position 10, size 100 and pivot 0.5
  // give x = 10 + 50 = 60; on y, which grows upwards from the top edge, they give -10 - 50 = -60.
  Vector2 anchored = child.AnchoredPosition();
  if (axis == 0)
    anchored.x = position + s * child.Pivot().x;
  else
    anchored.y = -position - s * (1 - child.Pivot().y);
  if (!(anchored == child.AnchoredPosition())) child.AnchoredPosition(anchored);
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) { return GetProperty(rect, axis, Property::Min); }

float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
  // Each of the two queries measures the elements again.
  return std::max(GetProperty(rect, axis, Property::Min), GetProperty(rect, axis, Property::Preferred));
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
  return GetProperty(rect, axis, Property::Flexible);
}

std::vector<RectTransform*> LayoutUtility::LayoutChildren(RectTransform& parent) {
  std::vector<RectTransform*> out;
  for (Transform* t : parent.Children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !rt->GetSceneObject().IsAlive() || !rt->GetSceneObject().ActiveInHierarchy()) continue;
    // One enabled LayoutElement that ignores layout is enough to leave the child out, whatever
    // others on the object say.
    bool ignored = false;
    for (LayoutElement* e : rt->GetSceneObject().GetComponents<LayoutElement>())
      if (e->IsAlive() && e->IsActiveAndEnabled() && e->IgnoreLayout()) ignored = true;
    if (!ignored) out.push_back(rt);
  }
  return out;
}

void LayoutUtility::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  SetAnchoredAxis(child, axis, position, size, true);
}

void LayoutUtility::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  SetAnchoredAxis(child, axis, position, 0, false);
}

void LayoutUtility::RunSelfControllers(SceneObject& object) {
  for (const auto& c : object.Components())
    if (c->IsAlive() && c->IsActiveAndEnabled())
      if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get())) s->SetLayoutSelf();
}

}  // namespace engine
