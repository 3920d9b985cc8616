#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/BindingBase.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

// Under the test player (as in debug builds) SetProperty checks each announced name against the
// class's property table once, so a setter whose name the table lacks is reported instead of
// leaving bound views silently stale.

namespace {

class Counted : public Lumard::Binding::BindableComponentBase {
 public:
  int Count() const { return count_; }
  // The setter announces a misspelt name.
  void Count(int v) { SetProperty(count_, v, "Cuont"); }
  int Total() const { return total_; }
  void Total(int v) { SetProperty(total_, v, "Total"); }
  ENGINE_DESCRIBED(Counted)

 private:
  int count_ = 0;
  int total_ = 0;
};

void Counted::Describe(engine::PropertyTableBuilder<Counted>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Count", static_cast<int (Counted::*)() const>(&Counted::Count));
  table.Add("Total", static_cast<int (Counted::*)() const>(&Counted::Total));
}

// A subclass that adds no table of its own: its setters are checked against the inherited one.
class MoreCounted : public Counted {
 public:
  void Extra(int v) { SetProperty(extra_, v, "Extra"); }

 private:
  int extra_ = 0;
};

class Record : public Lumard::Binding::BindingBase {
 public:
  void Label(std::string v) { SetProperty(label_, v, "Lable"); }
  const std::string& Label() const { return label_; }
  ENGINE_DESCRIBED(Record)

 private:
  std::string label_;
};

void Record::Describe(engine::PropertyTableBuilder<Record>& table) {
  table.Add("Label", static_cast<const std::string& (Record::*)() const>(&Record::Label));
}

TEST(PropertyNameChecks, AnAnnouncedNameTheTableLacksIsLoggedOnceNamingClassAndProperty) {
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  auto& c = engine::CreateObject("c").AddComponent<Counted>();
  c.Total(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  c.Count(1);
  c.Count(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.HasError("Counted announced a change of \"Cuont\", which its property table does not declare"));

  // Inherited tables count; a name missing from them is reported for the subclass.
  auto& more = engine::CreateObject("more").AddComponent<MoreCounted>();
  more.Total(3);
  more.Extra(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.HasError("MoreCounted announced a change of \"Extra\""));

  // Data objects are checked the same way.
  auto record = std::make_shared<Record>();
  record->Label("x");
  EXPECT_TRUE(log.HasError("Record announced a change of \"Lable\""));
}

TEST(PropertyNameChecks, WithTheChecksOffNothingIsLookedUpOrRemembered) {
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  // Its misspelt name was seen by the other test, if it ran; a fresh class shows the switch.
  struct Fresh : Record {
    void Other(int v) { SetProperty(other, v, "Other"); }
    int other = 0;
  } fresh;
  engine::PropertyNameChecks::Enable(false);
  fresh.Other(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  engine::PropertyNameChecks::Enable(true);
  fresh.Other(2);
  EXPECT_TRUE(log.HasError("announced a change of \"Other\""));
}

}  // namespace
