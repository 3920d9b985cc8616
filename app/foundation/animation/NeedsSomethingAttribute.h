#pragma once

#include <string>

namespace Lumard::Binding {

// The target slots of an AsyncAnimation that a processor may read.
enum class AnimationTargetSlot { Object, Float, Color, HDRColor, String, Bool };

// A declaration a processor class carries to tell the editor which target slot of its animations it
// reads and under which label to show it (an empty label shows the slot's own name). A class may
// carry several; the six kinds below are the only ones.
class NeedsSomethingAttribute {
 public:
  AnimationTargetSlot Slot() const { return slot_; }
  const std::string& Name() const { return name_; }

 protected:
  NeedsSomethingAttribute(AnimationTargetSlot slot, std::string name) : slot_(slot), name_(std::move(name)) {}

 private:
  AnimationTargetSlot slot_;
  std::string name_;
};

// Reads targetObjectValue.
class NeedsObjectAttribute : public NeedsSomethingAttribute {
 public:
  explicit NeedsObjectAttribute(std::string name = {})
      : NeedsSomethingAttribute(AnimationTargetSlot::Object, std::move(name)) {}
};

// Reads targetFloatValue.
class NeedsFloatAttribute : public NeedsSomethingAttribute {
 public:
  explicit NeedsFloatAttribute(std::string name = {})
      : NeedsSomethingAttribute(AnimationTargetSlot::Float, std::move(name)) {}
};

// Reads targetColorValue.
class NeedsColorAttribute : public NeedsSomethingAttribute {
 public:
  explicit NeedsColorAttribute(std::string name = {})
      : NeedsSomethingAttribute(AnimationTargetSlot::Color, std::move(name)) {}
};

// Reads targetHDRColorValue (no processor of the app does).
class NeedsHDRColorAttribute : public NeedsSomethingAttribute {
 public:
  explicit NeedsHDRColorAttribute(std::string name = {})
      : NeedsSomethingAttribute(AnimationTargetSlot::HDRColor, std::move(name)) {}
};

// Reads targetStringValue.
class NeedsStringAttribute : public NeedsSomethingAttribute {
 public:
  explicit NeedsStringAttribute(std::string name = {})
      : NeedsSomethingAttribute(AnimationTargetSlot::String, std::move(name)) {}
};

// Reads targetBoolValue.
class NeedsBoolAttribute : public NeedsSomethingAttribute {
 public:
  explicit NeedsBoolAttribute(std::string name = {})
      : NeedsSomethingAttribute(AnimationTargetSlot::Bool, std::move(name)) {}
};

}  // namespace Lumard::Binding
