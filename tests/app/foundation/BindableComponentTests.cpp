/*
 * Pins down the contract of observable properties for scene components and plain data objects.
 * SetProperty compares the new value with the stored one by rules that depend on the type, stores
 * it if it differs, and then calls the subscribers with the sender, the name and both values. The
 * tests use a component with a field of each kind and a watcher that records its calls. They also
 * fix the order of calls, changes to the subscriber list during a raise, exceptions, and how long
 * names and receivers live.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/BindingBase.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/values/PropertyTable.h"

namespace bindable_tests {

using Lumard::Binding::IBindingNotify;
using Lumard::Binding::PropertyChangedEventHandlerEnhanced;
using Lumard::Binding::PropertyChangedExtendedEventArgs;

enum class Phase { Off, On, Flash };
ENGINE_ENUM_NAMES(Phase, "Off", "On", "Flash")

struct Record {
  // Having no equality operator, two of these behind shared pointers are the same only if the
  // pointers are.
  int id = 0;
};
struct EqualRecord {
  int id = 0;
  // This operator makes SetProperty compare the objects behind the pointers, so two separate ones
  // with id 3 count as equal.
  bool operator==(const EqualRecord&) const = default;
};
struct Sprite {
  bool destroyed = false;
  // Lets SetProperty treat a pointer to a destroyed object like no object.
  bool IsDestroyed() const { return destroyed; }
};

// A component with one property of each kind; Set exposes SetProperty to the tests.
class Observed : public Lumard::Binding::BindableComponentBase {
 public:
  bool flag = false;
  int32_t count = 0;
  uint32_t mask = 0;
  float level = 0;
  double ratio = 0;
  std::string title;
  Phase phase = Phase::Off;
  engine::Color tint;
  engine::Vector3 position;
  engine::Quaternion rotation;
  std::optional<engine::DateTime> when;
  engine::TimeSpan span;
  engine::Ref<engine::Component> target;
  std::shared_ptr<Record> record;
  std::shared_ptr<EqualRecord> equalRecord;
  std::shared_ptr<std::vector<int>> items;
  std::shared_ptr<Sprite> sprite;

  // type_identity_t keeps value out of type deduction, so T comes from the storage alone and the
  // argument converts to it. An optional field, for example, can be given a plain date.
  template <class T>
  bool Set(T& storage, const std::type_identity_t<T>& value, const char* name) {
    return SetProperty(storage, value, name);
  }
  int Count() const { return count; }
  void Count(int value) { SetProperty(count, value, "Count"); }
  const std::string& Title() const { return title; }

  ENGINE_DESCRIBED(Observed)
};

// Declares the names under which Count and Title can be read from outside, as GetProperty does
// below.
void Observed::Describe(engine::PropertyTableBuilder<Observed>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Count", &Observed::Count);
  table.Add("Title", &Observed::Title);
}

// Watches notifications through a member function, as bindings do.
struct Watcher {
  std::string name;
  // May be null; when several watchers share one journal, it shows the order of their calls.
  std::vector<std::string>* journal;
  // Copies that outlive the raise, so tests can inspect the arguments later.
  std::vector<PropertyChangedExtendedEventArgs> seen;
  std::vector<IBindingNotify*> senders;
  // Runs inside the notification, after the call is recorded. Tests use it to read the property,
  // change the subscriptions or throw in the middle of a raise.
  std::function<void()> during;
  void Changed(IBindingNotify* sender, const PropertyChangedExtendedEventArgs& e) {
    seen.push_back(e);
    senders.push_back(sender);
    if (journal) journal->push_back(name);
    if (during) during();
  }
  PropertyChangedEventHandlerEnhanced Handler() {
    // Builds a new handler at each call. Unsubscribing with it works because handlers match by
    // receiver and member, not by identity. The watcher must outlive the raises it is subscribed
    // to.
    return PropertyChangedEventHandlerEnhanced::Bind(this, &Watcher::Changed);
  }
};

// A bindable object with no scene object behind it, so it can live on the stack.
class Profile : public Lumard::Binding::BindingBase {
 public:
  const std::string& Name() const { return name_; }
  void Name(const std::string& value) { SetProperty(name_, value, "Name"); }

 private:
  std::string name_;
};

}  // namespace bindable_tests

using namespace bindable_tests;

class Bindables : public ::testing::Test {
 protected:
  Observed& Make() { return engine::CreateObject("observed").AddComponent<Observed>(); }
  engine::TestPlayer player;
};

TEST_F(Bindables, SetPropertyAnnouncesOnlyValuesThatDifferByTheirTypesEquality) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto& other = engine::CreateObject("other").AddComponent<Observed>();
  auto& dead = engine::CreateObject("dead").AddComponent<Observed>();
  // The reference to the component is kept on purpose: a field pointing at a destroyed object is
  // needed for a case below.
  engine::Destroy(dead.GetSceneObject());
  auto record = std::make_shared<Record>();
  auto list = std::make_shared<std::vector<int>>(std::vector<int>{1});
  auto goneSprite = std::make_shared<Sprite>();
  goneSprite->destroyed = true;

  struct Case {
    const char* name;
    std::function<void(Observed&)> first;   // sets the starting value, unobserved
    std::function<bool(Observed&)> second;  // the write under test
    bool changes;
  };
  // The closure copies the member pointer and the value, since it runs long after set has
  // returned.
  auto set = [](auto member, auto value) {
    return [member, value](Observed& o) { return o.Set(o.*member, value, "P"); };
  };
  // Makes a case that writes a and then b to the same field; changes tells whether the second
  // write should be announced.
  auto both = [&](const char* name, auto member, auto a, auto b, bool changes) {
    auto first = set(member, a);
    return Case{name, [first](Observed& o) { first(o); }, set(member, b), changes};
  };
  using O = Observed;
  // NaN equals NaN here, and 0 equals -0, while the very next float after 1 is a change. Dates
  // compare by their ticks and ignore the kind. A reference to a destroyed object equals none, and
  // lists compare by pointer, so a copy with the same contents is a change.
  const std::vector<Case> cases = {
      both("same flag", &O::flag, true, true, false),
      both("other flag", &O::flag, true, false, true),
      both("same int", &O::count, 5, 5, false),
      both("other unsigned", &O::mask, 7u, 8u, true),
      both("NaN to NaN", &O::level, nan, nan, false),
      both("0 to -0", &O::level, 0.0f, -0.0f, false),
      both("the next float", &O::level, 1.0f, std::nextafter(1.0f, 2.0f), true),
      both("double NaN", &O::ratio, std::nan(""), std::nan(""), false),
      both("same text", &O::title, std::string("Abc"), std::string("Abc"), false),
      both("text in other case", &O::title, std::string("Abc"), std::string("abc"), true),
      both("same enumeration", &O::phase, Phase::Flash, Phase::Flash, false),
      both("other enumeration", &O::phase, Phase::Flash, Phase::On, true),
      both("colour differing in alpha", &O::tint, engine::Color(1, 1, 1, 1), engine::Color(1, 1, 1, 0.9f), true),
      both("same colour", &O::tint, engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 1), false),
      both("same vector", &O::position, engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 3), false),
      both("other vector", &O::position, engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 4), true),
      both("other quaternion", &O::rotation, engine::Quaternion::Identity(), engine::Quaternion(0, 1, 0, 0), true),
      both("both dates absent", &O::when, std::optional<engine::DateTime>(), std::optional<engine::DateTime>(), false),
      both("a date in another kind", &O::when, std::optional(engine::DateTime(9, engine::DateTimeKind::Utc)),
           std::optional(engine::DateTime(9, engine::DateTimeKind::Local)), false),
      both("a date appears", &O::when, std::optional<engine::DateTime>(), std::optional(engine::DateTime(9)), true),
      both("other time span", &O::span, engine::TimeSpan(1), engine::TimeSpan(2), true),
      both("the same object", &O::target, engine::Ref<engine::Component>(other), engine::Ref<engine::Component>(other),
           false),
      both("a destroyed object to none", &O::target, engine::Ref<engine::Component>(dead),
           engine::Ref<engine::Component>(), false),
      both("another object", &O::target, engine::Ref<engine::Component>(), engine::Ref<engine::Component>(other), true),
      both("the same record", &O::record, record, record, false),
      both("an equal-looking record", &O::record, record, std::make_shared<Record>(), true),
      both("a record equal by its class", &O::equalRecord, std::make_shared<EqualRecord>(EqualRecord{3}),
           std::make_shared<EqualRecord>(EqualRecord{3}), false),
      both("a new list with the same contents", &O::items, list, std::make_shared<std::vector<int>>(*list), true),
      both("a destroyed sprite to none", &O::sprite, goneSprite, std::shared_ptr<Sprite>(), false),
      {"the same list after its contents changed", [&](Observed& o) { o.Set(o.items, list, "P"); },
       [&](Observed& o) {
         // The list is altered in place through the shared pointer, so the field already holds the
         // same object and no difference can be seen. Code that edits a list this way gets no
         // notification.
         list->push_back(2);
         return o.Set(o.items, list, "P");
       },
       false},
  };
  for (const auto& c : cases) {
    // A new component for each case keeps earlier values out, and no later case raises to a
    // watcher that has gone out of scope.
    auto& o = Make();
    // The starting value is written before the subscription, so the watcher counts just the write
    // under test.
    c.first(o);
    Watcher w{"w", nullptr, {}, {}, {}};
    o.SubscribePropertyChanged(w.Handler());
    EXPECT_EQ(c.second(o), c.changes) << c.name;
    EXPECT_EQ(w.seen.size(), c.changes ? 1u : 0u) << c.name;
  }

  // An equal write leaves the field as it was: the stored zero keeps its sign.
  auto& zero = Make();
  // The field starts at 0, so it first moves to 1; otherwise writing 0 would be no change and the
  // assertion below would fail.
  ASSERT_TRUE(zero.Set(zero.level, 1.0f, "P"));
  ASSERT_TRUE(zero.Set(zero.level, 0.0f, "P"));
  EXPECT_FALSE(zero.Set(zero.level, -0.0f, "P"));
  EXPECT_FALSE(std::signbit(zero.level));
}

TEST_F(Bindables, ASubscriberSeesTheNewValueStoredAndTheOldOneInTheArguments) {
  auto& o = Make();
  EXPECT_TRUE(o.Set(o.count, 3, "Count"));  // with no subscriber the value is still stored
  EXPECT_EQ(o.Count(), 3);
  // -1 is never stored in the property, so it would reveal a callback that did not run.
  int readInside = -1;
  Watcher w{"w", nullptr, {}, {}, [&] { readInside = o.Count(); }};
  o.SubscribePropertyChanged(w.Handler());
  o.Count(4);
  ASSERT_EQ(w.seen.size(), 1u);
  // The callback read 4 through the getter, which proves that the store comes before the
  // notification.
  EXPECT_EQ(readInside, 4);
  EXPECT_EQ(w.seen[0].PropertyName, "Count");
  EXPECT_EQ(w.seen[0].OldValue.As<int>(), 3);
  EXPECT_EQ(w.seen[0].NewValue.As<int>(), 4);
  // Views that watch several objects tell them apart by the sender, so it must be the component
  // itself.
  EXPECT_EQ(w.senders[0], &o);
  // The property table reads the same value by name.
  EXPECT_EQ(engine::GetProperty(o, "Count")->As<int>(), 4);
}

TEST_F(Bindables, SubscribersRunInOrderOnTheListAsItStoodWhenTheRaiseBegan) {
  auto& o = Make();
  std::vector<std::string> journal;
  Watcher a{"a", &journal, {}, {}, {}}, b{"b", &journal, {}, {}, {}}, c{"c", &journal, {}, {}, {}};
  // Both edits happen while the raise for Count(1) is under way. That raise works on the list as
  // it was, a and b; the next one sees a and c.
  a.during = [&] {
    o.UnsubscribePropertyChanged(b.Handler());  // removed during the raise: still called by it
    o.SubscribePropertyChanged(c.Handler());    // added during the raise: not called by it
  };
  o.SubscribePropertyChanged(a.Handler());
  o.SubscribePropertyChanged(b.Handler());
  o.Count(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  // Without this, the second raise would subscribe c once more.
  a.during = nullptr;
  journal.clear();
  o.Count(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Bindables, AFreshHandlerForTheSameReceiverAndMemberUnsubscribes) {
  auto& o = Make();
  Watcher w{"w", nullptr, {}, {}, {}};
  o.SubscribePropertyChanged(w.Handler());
  o.SubscribePropertyChanged(w.Handler());
  o.Count(1);
  EXPECT_EQ(w.seen.size(), 2u);  // added twice, called twice
  // One unsubscription removes one of the two entries, so the next change adds a single call: 2 +
  // 1 = 3.
  o.UnsubscribePropertyChanged(PropertyChangedEventHandlerEnhanced::Bind(&w, &Watcher::Changed));
  o.Count(2);
  EXPECT_EQ(w.seen.size(), 3u);
  o.UnsubscribePropertyChanged(w.Handler());
  o.Count(3);
  EXPECT_EQ(w.seen.size(), 3u);
}

TEST_F(Bindables, AHandlersExceptionReachesTheSetterAfterTheStore) {
  auto& o = Make();
  // Subscribed first, so its exception ends the raise before the second watcher has its turn.
  Watcher thrower{"t", nullptr, {}, {}, [] { throw std::runtime_error("subscriber failed"); }};
  Watcher later{"l", nullptr, {}, {}, {}};
  o.SubscribePropertyChanged(thrower.Handler());
  o.SubscribePropertyChanged(later.Handler());
  EXPECT_THROW(o.Count(8), std::runtime_error);
  // The new value is not rolled back. A caller that catches the exception must reckon with a
  // changed property and with subscribers that were not told.
  EXPECT_EQ(o.Count(), 8);
  EXPECT_TRUE(later.seen.empty());
}

TEST(PropertyChangedArguments, KeptArgumentsReadTheirNameAfterTheTextTheyWereMadeFromIsGone) {
  std::vector<PropertyChangedExtendedEventArgs> kept;
  {
    // Longer than any in-place string, so the text lives on the heap and its end is seen.
    std::string path = "Inventory.SelectedItem.DisplayName";
    // Made from a view, so the arguments have to secure the text themselves; the view owns
    // nothing.
    const PropertyChangedExtendedEventArgs viewed(std::string_view(path), engine::Value::Of(1), engine::Value::Of(2));
    kept.push_back(viewed);
    // Here the name comes from a temporary string that is gone at the end of the statement.
    kept.push_back(PropertyChangedExtendedEventArgs(std::string(path), {}, {}));
    PropertyChangedExtendedEventArgs moved(std::string_view(path), {}, {});
    // Moving must carry the name along just as copying does.
    kept.push_back(std::move(moved));
    // Overwrites the text with the same number of characters, so a name still pointing into path
    // would now read as x's even before the block ends.
    path.assign(path.size(), 'x');
  }
  for (const auto& args : kept) EXPECT_EQ(args.PropertyName, "Inventory.SelectedItem.DisplayName");
  EXPECT_EQ(kept[0].NewValue.As<int>(), 2);
  // One name is kept once, however often it is copied.
  EXPECT_EQ(kept[0].PropertyName.data(), kept[1].PropertyName.data());
  // The second and third were made independently from equal text, yet share one stored name, so
  // the sharing goes by content and not just by copying.
  EXPECT_EQ(kept[1].PropertyName.data(), kept[2].PropertyName.data());
}

TEST_F(Bindables, ADataObjectAnnouncesItselfAsSender) {
  Profile p;
  Watcher w{"w", nullptr, {}, {}, {}};
  p.SubscribePropertyChanged(w.Handler());
  p.Name("Ada");
  // The repeated name is equal to the stored one and must stay silent, leaving one notification in
  // all.
  p.Name("Ada");
  ASSERT_EQ(w.seen.size(), 1u);
  EXPECT_EQ(w.senders[0], &p);
  EXPECT_TRUE(w.seen[0].OldValue.As<std::string>().empty());
  EXPECT_EQ(w.seen[0].NewValue.As<std::string>(), "Ada");

  // A data object that subscribed somewhere and died is skipped by later raises.
  auto& o = Make();
  // Derives from BindingBase because the handler can then learn of its death. A plain receiver
  // gives no such sign.
  struct Listener : Lumard::Binding::BindingBase {
    int calls = 0;
    void Changed(IBindingNotify*, const PropertyChangedExtendedEventArgs&) { ++calls; }
  };
  auto listener = std::make_unique<Listener>();
  // The life record is held separately, so it can still be read after the listener is gone.
  auto life = listener->Life();
  o.SubscribePropertyChanged(PropertyChangedEventHandlerEnhanced::Bind(listener.get(), &Listener::Changed));
  o.Count(1);
  EXPECT_EQ(listener->calls, 1);
  // The listener goes without unsubscribing, so its entry is still in the list when Count(2)
  // raises. The cleared alive flag marks it as dead, and the raise must pass over it rather than
  // call into freed memory.
  listener.reset();
  EXPECT_FALSE(life->alive);
  EXPECT_NO_THROW(o.Count(2));
}
