#pragma once

#include <vector>

#include "app/robot/skeleton/HierarchicalAnnotation.h"
#include "engine/scene/World.h"

namespace quor {

// A list of overlay elements of one kind, made as children of the list's object: by the template
// when one is set, else by the list's own default child. Mirroring and rotation pass to every child.
template <class T>
class ListAnnotation : public HierarchicalAnnotation {
 public:
  struct ListFields {
    // Makes one child under the parent it is given; empty for the list's default child.
    engine::Template annotationTemplate;
  };
  ListFields list;

  int count() const { return static_cast<int>(children_.size()); }  // NOLINT(readability-identifier-naming)
  // Child i, or null when it does not exist (or was destroyed).
  T* operator[](int i) const { return i >= 0 && i < count() ? children_[static_cast<size_t>(i)].Get() : nullptr; }
  // Makes children until there are n.
  void Fill(int n) {
    while (count() < n) InstantiateChild(true);
  }
  // Makes one more child, shown or hidden.
  T& InstantiateChild(bool isActive) {
    engine::SceneObject& made = list.annotationTemplate ? engine::Instantiate(list.annotationTemplate, &GetTransform())
                                                        : MakeChild(GetTransform());
    T* child = made.GetComponent<T>();
    if (!child) child = &made.AddComponent<T>();
    child->isMirrored(isMirrored());
    child->rotationAngle(rotationAngle());
    child->SetActive(isActive);
    children_.emplace_back(child);
    return *child;
  }

  using HierarchicalAnnotation::isMirrored;
  using HierarchicalAnnotation::rotationAngle;
  void isMirrored(bool value) override {
    HierarchicalAnnotation::isMirrored(value);
    for (auto& c : children_)
      if (T* child = c.Get()) child->isMirrored(value);
  }
  void rotationAngle(int value) override {
    HierarchicalAnnotation::rotationAngle(value);
    for (auto& c : children_)
      if (T* child = c.Get()) child->rotationAngle(value);
  }

  void CopyEditorFields(const engine::Component& source) override {
    HierarchicalAnnotation::CopyEditorFields(source);
    list = static_cast<const ListAnnotation&>(source).list;
  }

 protected:
  // The default child of the list, under `parent`.
  virtual engine::SceneObject& MakeChild(engine::Transform& parent) = 0;

  std::vector<engine::Ref<T>> children_;
};

}  // namespace quor
