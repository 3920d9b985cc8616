#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

// Sizes set in the scene for one element, overriding what its graphics ask for (it answers at
// priority 1); -1 leaves a size to the others. With IgnoreLayout the layout groups leave the
// element where it is.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool IgnoreLayout() const { return fields.ignoreLayout; }
  void IgnoreLayout(bool value) {
    fields.ignoreLayout = value;
    MarkLayoutDirty(*this);
  }
  void MinWidth(float v) {
    fields.minWidth = v;
    MarkLayoutDirty(*this);
  }
  void MinHeight(float v) {
    fields.minHeight = v;
    MarkLayoutDirty(*this);
  }
  void PreferredWidth(float v) {
    fields.preferredWidth = v;
    MarkLayoutDirty(*this);
  }
  void PreferredHeight(float v) {
    fields.preferredHeight = v;
    MarkLayoutDirty(*this);
  }
  void FlexibleWidth(float v) {
    fields.flexibleWidth = v;
    MarkLayoutDirty(*this);
  }
  void FlexibleHeight(float v) {
    fields.flexibleHeight = v;
    MarkLayoutDirty(*this);
  }
  void LayoutPriority(int v) {
    fields.layoutPriority = v;
    MarkLayoutDirty(*this);
  }

  float MinWidth() const override { return fields.minWidth; }
  float PreferredWidth() const override { return fields.preferredWidth; }
  float FlexibleWidth() const override { return fields.flexibleWidth; }
  float MinHeight() const override { return fields.minHeight; }
  float PreferredHeight() const override { return fields.preferredHeight; }
  float FlexibleHeight() const override { return fields.flexibleHeight; }
  int LayoutPriority() const override { return fields.layoutPriority; }

  struct Fields {
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;
  };
  ENGINE_COPY_FIELDS(LayoutElement, fields)

 private:
  Fields fields;
};

}  // namespace engine
