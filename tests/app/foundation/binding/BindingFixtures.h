/*
 * Provides the observable objects that the binding tests watch and the receivers that record what
 * arrives. A setter stores the value and announces it under its property name; a bound target then
 * reads the path again and calls a receiver, which appends to `seen`. Box announces nothing and
 * Runner announces a name without values, so paths can also cross objects that are not fully
 * observable.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/foundation/binding/BindingBase.h"
#include "app/foundation/binding/BindingTarget.h"
#include "app/foundation/binding/IBindingTrigger.h"
#include "app/foundation/binding/IPlainPropertyNotify.h"
#include "engine/values/PropertyTable.h"

namespace binding_fixtures {

enum class LinkState { Disconnected, Connecting, Connected };
ENGINE_ENUM_NAMES(LinkState, "Disconnected", "Connecting", "Connected")

// An enumeration declared without member names.
enum class Unnamed { First, Second };

// An observable data record, as a user profile is.
class Profile : public Lumard::Binding::BindingBase {
 public:
  explicit Profile(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void Name(const std::string& value) { SetProperty(name_, value, "Name"); }
  int Level() const { return level_; }
  void Level(int value) { SetProperty(level_, value, "Level"); }
  std::shared_ptr<Profile> Friend() const { return friend_; }
  void Friend(std::shared_ptr<Profile> value) { SetProperty(friend_, value, "Friend"); }

  ENGINE_DESCRIBED(Profile)

 private:
  std::string name_;
  int level_ = 0;
  std::shared_ptr<Profile> friend_;
};

// A record that is readable by name but announces nothing.
class Box : public virtual engine::Described {
 public:
  // Public, so a test can swap the profile without a notification.
  std::shared_ptr<Profile> inner;
  std::shared_ptr<Profile> Inner() const { return inner; }
  ENGINE_DESCRIBED(Box)
};

// An object that announces changes by name only, as the block-program runner does.
class Runner : public Lumard::Binding::IPlainPropertyNotify {
 public:
  Lumard::Binding::PlainPropertyChangedEvent PropertyChanged;
  void SubscribePlainPropertyChanged(const Lumard::Binding::PropertyChangedEventHandler& h) override {
    PropertyChanged.Add(h);
  }
  void UnsubscribePlainPropertyChanged(const Lumard::Binding::PropertyChangedEventHandler& h) override {
    PropertyChanged.Remove(h);
  }
  int Step() const { return step_; }
  // Stores the value before raising, so a handler that reads Step gets the new one, and raises
  // even when the value is unchanged. Raising comes last because a handler may drop the last
  // reference to this runner; no member may be touched after it.
  void Step(int value) {
    step_ = value;
    PropertyChanged.Raise(this, Lumard::Binding::PropertyChangedEventArgs("Step"));
  }
  ENGINE_DESCRIBED(Runner)

 private:
  int step_ = 0;
};

// An observable manager with one property of each kind the tests need.
class Manager : public Lumard::Binding::BindableSingleton<Manager> {
 public:
  std::shared_ptr<Profile> CurrentProfile() const { return profile_; }
  void CurrentProfile(std::shared_ptr<Profile> value) { SetProperty(profile_, value, "CurrentProfile"); }
  LinkState Status() const { return status_; }
  void Status(LinkState value) { SetProperty(status_, value, "Status"); }
  int Score() const { return score_; }
  void Score(int value) { SetProperty(score_, value, "Score"); }
  std::shared_ptr<Box> Boxed() const { return box_; }
  void Boxed(std::shared_ptr<Box> value) { SetProperty(box_, value, "Boxed"); }
  std::shared_ptr<Runner> CurrentRunner() const { return runner_; }
  void CurrentRunner(std::shared_ptr<Runner> value) { SetProperty(runner_, value, "CurrentRunner"); }
  // A property whose getter fails while `failing` is set.
  bool failing = false;
  // Returns the same profile as CurrentProfile, so a path through it works normally until
  // `failing` is set.
  std::shared_ptr<Profile> Fragile() const {
    if (failing) throw std::runtime_error("Fragile is not readable now");
    return profile_;
  }
  // The 0 and 1 merely serve as differing old and new values; nothing is changed, and listeners
  // have to call the getter for the real value.
  void AnnounceFragile() { OnPropertyChanged<int>(0, 1, "Fragile"); }

  ENGINE_DESCRIBED(Manager)

 private:
  std::shared_ptr<Profile> profile_;
  LinkState status_ = LinkState::Disconnected;
  int score_ = 0;
  std::shared_ptr<Box> box_;
  std::shared_ptr<Runner> runner_;
};

// Receives a binding target's deliveries, as a view does.
struct Deliveries {
  struct Delivery {
    engine::Value sender;
    std::string path;
    engine::Value oldValue;
    engine::Value newValue;
  };
  std::vector<Delivery> seen;
  std::function<void(const Delivery&)> during;

  void Changed(const engine::Value& sender, const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
    // The record goes in first, so `during` can count the current delivery in `seen`. A nested
    // delivery may move the vector's elements, so the hook has to read its argument before it
    // causes one.
    seen.push_back({sender, e.PropertyName, e.OldValue, e.NewValue});
    if (during) during(seen.back());
  }
  Lumard::Binding::Data::BindingTargetCallback Callback() {
    // The callback holds the address of this object, which must therefore stay in place and
    // outlive the binding.
    return Lumard::Binding::Data::BindingTargetCallback::Bind(this, &Deliveries::Changed);
  }
  // The text delivered last (or "<none>" for none).
  std::string LastText() const {
    // An empty record and a delivered none give different texts, so a test cannot take one for the
    // other.
    if (seen.empty()) return "<nothing>";
    const auto& v = seen.back().newValue;
    return v.IsNone() ? "<none>" : v.As<std::string>();
  }
};

// Receives trigger reports.
struct Reports {
  struct Report {
    bool triggered;
    engine::Value data;
  };
  std::vector<Report> seen;
  void Reported(Lumard::Binding::Interfaces::IBindingTrigger* sender, bool triggered, const engine::Value& data) {
    (void)sender;
    seen.push_back({triggered, data});
  }
  Lumard::Binding::Interfaces::IBindingTrigger::BindingTriggeredAction Callback() {
    return Lumard::Binding::Interfaces::IBindingTrigger::BindingTriggeredAction::Bind(this, &Reports::Reported);
  }
  // Leaves out the data and keeps the order, so a test can compare a whole sequence of reports at
  // once.
  std::vector<bool> Statuses() const {
    std::vector<bool> out;
    for (const auto& r : seen) out.push_back(r.triggered);
    return out;
  }
};

}  // namespace binding_fixtures
