/*
 * Maintains the object tree and converts between local and world poses. Only local values are
 * stored; world values are computed by recursing through the parents, so moving a parent needs no
 * update of its children. The pose setters write the local value, take a new stamp and then call
 * the change hook, in that order, so the hook sees the new state. Changing the order of siblings
 * calls the parent's hooks but takes no stamp, as no pose changes.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parent chain endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot make \"{}\" a child of its own descendant \"{}\".", Name(), parent->Name());
    return;
  }
  SceneObject& object = GetSceneObject();
  // The active state and world values depend on the current parent, so they must be read before
  // detaching.
  bool wasActive = object.ActiveInHierarchy();
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->OnChildrenChanged();
  }
  if (worldPositionStays) {
    Quaternion parentRot = parent_ ? parent_->Rotation() : Quaternion::Identity();
    Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
    fields.localPosition = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    fields.localRotation = Quaternion::Inverse(parentRot) * worldRot;
    // Divides the parent's scale out: world scale 6 under a parent of scale 2 gives local 3. Under
    // a parent scale of 0 the world value is kept as it is, avoiding a division by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    fields.localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                         div(worldScale.z, parentScale.z)};
  }
  // Set before OnParentChanged, where subclasses may read it through ParentChangeKeptWorld.
  lastParentChangeKeptWorld_ = worldPositionStays;
  Stamp();
  OnParentChanged();
  OnTransformChanged();
  if (object.IsAlive()) CurrentWorld().OnReparented(object, wasActive);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  Transform* old = parent_;
  // The link is cut on both sides before the old parent's hook runs, so the hook sees a consistent
  // tree.
  parent_ = nullptr;
  old->OnChildrenChanged();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // Each part is matched among direct children only, and the first child of that name is taken
  // without trying its namesakes. For "a/b" the first pass finds a and leaves "b"; the second
  // finds b and stops. An empty path ends at this transform itself and gives null.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots are ordered by creation within their scene.
    auto roots = CurrentWorld().RootObjects(GetSceneObject().SceneHandle());
    for (size_t i = 0; i < roots.size(); ++i)
      if (&roots[i]->GetTransform() == this) return static_cast<int>(i);
    return 0;
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped after the removal, so the index counts the other siblings: of three children two
  // remain, and an index of 3 or more becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  parent_->OnTransformChanged();
  parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::LocalPosition(Vector3 p) {
  fields.localPosition = p;
  Stamp();
  OnTransformChanged();
}

void Transform::LocalRotation(Quaternion q) {
  fields.localRotation = q;
  Stamp();
  OnTransformChanged();
}

void Transform::LocalScale(Vector3 s) {
  fields.localScale = s;
  Stamp();
  OnTransformChanged();
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(fields.localPosition, fields.localRotation, fields.localScale);
  // The local matrix stands on the right, so a point goes through this transform first and its
  // parents after.
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint(fields.localPosition) : fields.localPosition;
}

void Transform::Position(Vector3 world) {
  fields.localPosition = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint(world) : world;
  Stamp();
  OnTransformChanged();
}

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * fields.localRotation : fields.localRotation;
}

void Transform::Rotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse must be multiplied from the
  // left; quaternion products depend on order.
  fields.localRotation = parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world;
  Stamp();
  OnTransformChanged();
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), fields.localScale) : fields.localScale;
}

}  // namespace engine
