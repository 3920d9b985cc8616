#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/values/Value.h"

namespace Lumard::Binding {

// The name of a changed property as notifications carry it: a view of the text, which for a raise
// is the setter's own static text, so announcing a change copies no name. It reads like a string:
// it compares with text, converts to std::string and std::string_view, and joins with +.
class PropertyNameText {
 public:
  constexpr PropertyNameText() = default;
  constexpr PropertyNameText(std::string_view text) : text_(text) {}  // NOLINT: reads as text
  constexpr PropertyNameText(const char* text) : text_(text) {}       // NOLINT
  PropertyNameText(const std::string& text) : text_(text) {}          // NOLINT

  constexpr std::string_view View() const { return text_; }
  constexpr operator std::string_view() const { return text_; }  // NOLINT
  operator std::string() const { return std::string(text_); }    // NOLINT
  constexpr bool empty() const { return text_.empty(); }
  constexpr std::size_t size() const { return text_.size(); }
  constexpr const char* data() const { return text_.data(); }

  friend constexpr bool operator==(PropertyNameText a, PropertyNameText b) { return a.text_ == b.text_; }
  friend std::string operator+(PropertyNameText a, std::string_view b) { return std::string(a.text_).append(b); }
  friend std::string operator+(PropertyNameText a, const char* b) { return std::string(a.text_).append(b); }
  friend std::string operator+(std::string_view a, PropertyNameText b) { return std::string(a).append(b.text_); }
  friend std::ostream& operator<<(std::ostream& out, PropertyNameText name) { return out << name.text_; }

 private:
  std::string_view text_;
};

// The data of one change notification: which property changed, and its values before and after.
// The values are untyped, so one callback type serves properties of every type; a receiver tests the
// held kind before it reads one.
//
// Made from a view, the arguments refer to the caller's text, which must outlive them (a raise uses
// them only while it runs). A copy or a move always owns its name, so arguments kept past the raise
// (a routine's parameter, a recorded list) never refer to text that has gone.
struct PropertyChangedExtendedEventArgs {
  // Marks the constructor that packages typed values in place.
  struct Boxing {};

  PropertyChangedExtendedEventArgs(std::string_view propertyName, engine::Value oldValue, engine::Value newValue)
      : PropertyName(propertyName), OldValue(std::move(oldValue)), NewValue(std::move(newValue)) {}
  PropertyChangedExtendedEventArgs(const char* propertyName, engine::Value oldValue, engine::Value newValue)
      : PropertyChangedExtendedEventArgs(std::string_view(propertyName), std::move(oldValue), std::move(newValue)) {}
  // Owns a name made at run time (for example a binding path).
  PropertyChangedExtendedEventArgs(std::string&& propertyName, engine::Value oldValue, engine::Value newValue)
      : OldValue(std::move(oldValue)),
        NewValue(std::move(newValue)),
        owned_(std::make_unique<std::string>(std::move(propertyName))) {
    PropertyName = std::string_view(*owned_);
  }
  // Packages both values straight into the arguments: no temporary value is made or moved.
  template <class T>
  PropertyChangedExtendedEventArgs(Boxing, std::string_view propertyName, const T& oldValue, const T& newValue)
      : PropertyName(propertyName),
        OldValue(engine::Value::Of<T>(oldValue)),
        NewValue(engine::Value::Of<T>(newValue)) {}

  PropertyChangedExtendedEventArgs(const PropertyChangedExtendedEventArgs& o)
      : OldValue(o.OldValue), NewValue(o.NewValue), owned_(std::make_unique<std::string>(o.PropertyName.View())) {
    PropertyName = std::string_view(*owned_);
  }
  // The moves are not noexcept: moving arguments that refer to the caller's text allocates the
  // owned copy of the name, which can throw.
  // NOLINTNEXTLINE(performance-noexcept-move-constructor)
  PropertyChangedExtendedEventArgs(PropertyChangedExtendedEventArgs&& o)
      : OldValue(std::move(o.OldValue)), NewValue(std::move(o.NewValue)), owned_(o.TakeName()) {
    PropertyName = std::string_view(*owned_);
  }
  PropertyChangedExtendedEventArgs& operator=(const PropertyChangedExtendedEventArgs& o) {
    if (this != &o) *this = PropertyChangedExtendedEventArgs(o);
    return *this;
  }
  // NOLINTNEXTLINE(performance-noexcept-move-constructor): see the move constructor.
  PropertyChangedExtendedEventArgs& operator=(PropertyChangedExtendedEventArgs&& o) {
    if (this != &o) {
      OldValue = std::move(o.OldValue);
      NewValue = std::move(o.NewValue);
      owned_ = o.TakeName();
      PropertyName = std::string_view(*owned_);
    }
    return *this;
  }
  ~PropertyChangedExtendedEventArgs() = default;

  // The exact, case-sensitive name the property declares (for example "IsConnected").
  PropertyNameText PropertyName;
  engine::Value OldValue;
  engine::Value NewValue;

 private:
  // The name as an owned string, moved out when this object owns it.
  std::unique_ptr<std::string> TakeName() {
    if (owned_) return std::move(owned_);
    return std::make_unique<std::string>(PropertyName.View());
  }

  // Null while the name is the caller's text.
  std::unique_ptr<std::string> owned_;
};

}  // namespace Lumard::Binding
