#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Position, rotation and scale of a scene object, and its place in the object tree.
// World values are computed from the parent chain whenever they are read.
class Transform : public Component {
 public:
  Transform* Parent() const { return parent_; }
  // Moves this transform under `parent` (null: a root), as the last child. With
  // worldPositionStays the world position, rotation and scale are kept, else the local ones.
  // Reparenting under one of its own descendants is refused with an error in the log.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  bool IsChildOf(const Transform& other) const;

  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // A descendant by name or by a path of names joined by "/", or null.
  Transform* Find(std::string_view path) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 LocalPosition() const { return fields.localPosition; }
  void LocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return fields.localRotation; }
  void LocalRotation(Quaternion q);
  Vector3 LocalEulerAngles() const { return fields.localRotation.EulerAngles(); }
  void LocalEulerAngles(Vector3 degrees) { LocalRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalScale() const { return fields.localScale; }
  void LocalScale(Vector3 s);

  Vector3 Position() const;
  void Position(Vector3 world);
  Quaternion Rotation() const;
  void Rotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void EulerAngles(Vector3 degrees) { Rotation(Quaternion::Euler(degrees)); }
  // The world scale as a product of the local scales (exact without rotated non-uniform scales).
  Vector3 LossyScale() const;

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // A number that grows whenever the world pose of this transform may have changed: the largest
  // change stamp along its parent chain. Systems that mirror poses (physics) compare it with the
  // value they saw last instead of recomputing world matrices.
  uint64_t WorldChangeStamp() const {
    uint64_t stamp = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) stamp = t->stamp_ > stamp ? t->stamp_ : stamp;
    return stamp;
  }
  // The stamp of the latest change to any transform of the process; when it has not moved since a
  // system last looked, no pose has changed at all.
  static uint64_t LatestChangeStamp() { return latestStamp_; }

  // This transform as a rect transform, or null; a virtual call where a cast would search.
  virtual RectTransform* AsRectTransform() { return nullptr; }
  virtual const RectTransform* AsRectTransform() const { return nullptr; }

  struct Fields {
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
  };
  ENGINE_COPY_FIELDS(Transform, fields)

 protected:
  // The local values or the parent changed; rect transforms mark their layout dirty here.
  virtual void OnTransformChanged() {}
  // The parent was set: at creation (local values kept) or by SetParent.
  virtual void OnParentChanged() {}
  // A child was added, removed or moved among its siblings.
  virtual void OnChildrenChanged() {}
  // This object became active or inactive in the hierarchy (called on the object whose own change,
  // or whose parent's change, caused it; its descendants are not called).
  virtual void OnActiveInHierarchyChanged() {}
  // Whether the last parent change kept the world values (false at creation), so that a subclass
  // deriving its own fields from the local position knows which of the two it must keep.
  bool ParentChangeKeptWorld() const { return lastParentChangeKeptWorld_; }

  Fields fields;

 private:
  friend class World;
  friend class SceneObject;
  void DetachFromParent();
  // Marks a change of the local pose or of the parent.
  void Stamp() { stamp_ = ++latestStamp_; }

  // The stamps count changes made through the setters above; the layout of rect transforms, which
  // writes its own fields, moves nothing that physics mirrors.
  static inline uint64_t latestStamp_ = 0;
  uint64_t stamp_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool lastParentChangeKeptWorld_ = false;
};

}  // namespace engine

#include "engine/scene/SceneObjectTemplates.h"
