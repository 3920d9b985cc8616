#pragma once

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

// Returns a view of text equal to `name` that lives as long as the process. Names are few (the
// properties classes declare, the paths of bindings), so each distinct one is kept once.
std::string_view InternPropertyName(std::string_view name);

// The data of one change notification: which property changed, and its values before and after.
// The values are untyped, so one callback type serves properties of every type; a receiver tests the
// held kind before it reads one.
//
// Made from a view, the arguments refer to the caller's text, which must outlive them (a raise uses
// them only while it runs). A copy, and arguments made from a name built at run time, refer to the
// interned name instead, so arguments kept past the raise (a routine's parameter, a recorded list)
// never refer to text that has gone, and the arguments themselves own no name.
struct PropertyChangedExtendedEventArgs {
  // Marks the constructor that packages typed values in place.
  struct Boxing {};

  PropertyChangedExtendedEventArgs(std::string_view propertyName, engine::Value oldValue, engine::Value newValue)
      : PropertyName(propertyName), OldValue(std::move(oldValue)), NewValue(std::move(newValue)) {}
  PropertyChangedExtendedEventArgs(const char* propertyName, engine::Value oldValue, engine::Value newValue)
      : PropertyChangedExtendedEventArgs(std::string_view(propertyName), std::move(oldValue), std::move(newValue)) {}
  // A name made at run time (for example a binding path).
  PropertyChangedExtendedEventArgs(std::string&& propertyName, engine::Value oldValue, engine::Value newValue)
      : PropertyName(InternPropertyName(propertyName)), OldValue(std::move(oldValue)), NewValue(std::move(newValue)) {}
  // Packages both values straight into the arguments: no temporary value is made or moved.
  template <class T>
  PropertyChangedExtendedEventArgs(Boxing, std::string_view propertyName, const T& oldValue, const T& newValue)
      : PropertyName(propertyName),
        OldValue(engine::Value::Of<T>(oldValue)),
        NewValue(engine::Value::Of<T>(newValue)) {}

  PropertyChangedExtendedEventArgs(const PropertyChangedExtendedEventArgs& o)
      : PropertyName(InternPropertyName(o.PropertyName)), OldValue(o.OldValue), NewValue(o.NewValue) {}
  // The moves are not noexcept: arguments that refer to the caller's text intern the name, which
  // can allocate.
  // NOLINTNEXTLINE(performance-noexcept-move-constructor)
  PropertyChangedExtendedEventArgs(PropertyChangedExtendedEventArgs&& o)
      : PropertyName(InternPropertyName(o.PropertyName)),
        OldValue(std::move(o.OldValue)),
        NewValue(std::move(o.NewValue)) {}
  PropertyChangedExtendedEventArgs& operator=(const PropertyChangedExtendedEventArgs& o) {
    if (this != &o) *this = PropertyChangedExtendedEventArgs(o);
    return *this;
  }
  // NOLINTNEXTLINE(performance-noexcept-move-constructor): see the move constructor.
  PropertyChangedExtendedEventArgs& operator=(PropertyChangedExtendedEventArgs&& o) {
    if (this != &o) {
      PropertyName = InternPropertyName(o.PropertyName);
      OldValue = std::move(o.OldValue);
      NewValue = std::move(o.NewValue);
    }
    return *this;
  }
  ~PropertyChangedExtendedEventArgs() = default;

  // The exact, case-sensitive name the property declares (for example "IsConnected").
  PropertyNameText PropertyName;
  engine::Value OldValue;
  engine::Value NewValue;
};

}  // namespace Lumard::Binding
