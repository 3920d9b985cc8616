#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

// How long one schedule runs, in simulated seconds, and how long after the last fault a link the
// app wants may take to come back: a 10 s wait for a characteristic, the longest retry pause of
// 30 s and a whole attempt fit in it.
constexpr double kScheduleSeconds = 2000;
constexpr double kComeBackWithin = 60;

// Drives the link through a long random schedule on the simulated robot: drops in every phase,
// start errors, a missing characteristic, the robot switched off, lost write completions and a
// second device of the same name, mixed with what the app does (a second Connect, the connection
// flow's stop followed by a Connect, a user's Disconnect and later Connect). After every frame it
// checks that the phone never holds two links, and that a link the app wants comes back once the
// faults have been over for a while. Engine time only, from a fixed seed per schedule.
class RandomFaultSchedule : public RobotLink, public ::testing::WithParamInterface<int> {
 protected:
  RandomFaultSchedule() : RobotLink(0.1), random_(static_cast<std::uint32_t>(GetParam())) {}

  double Uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(random_()) / 4294967296.0);
  }
  unsigned Pick(unsigned count) { return static_cast<unsigned>(random_() % count); }

  // A fault that lasts for a while.
  struct Episode {
    std::function<void(bool)> set;
    double until = -1;
    bool on = false;
  };

  void Start(Episode& episode, double seconds) {
    episode.until = std::max(episode.until, Now() + seconds);
    if (!episode.on) episode.set(true);
    episode.on = true;
  }
  void EndDue(Episode& episode, bool all = false) {
    if (episode.on && (all || Now() >= episode.until)) {
      episode.set(false);
      episode.on = false;
    }
  }

  // What the app does, later.
  void At(double seconds, std::function<void()> action) { actions_.push_back({Now() + seconds, std::move(action)}); }
  void RunDueActions() {
    for (size_t i = 0; i < actions_.size();) {
      if (actions_[i].first <= Now()) {
        auto action = std::move(actions_[i].second);
        actions_.erase(actions_.begin() + static_cast<long>(i));
        action();
      } else {
        ++i;
      }
    }
  }

  void Disconnect() {
    robot->Disconnect();
    wanted_ = false;
  }
  void StopConnecting() {
    robot->StopConnecting();
    if (!robot->IsConnected()) wanted_ = false;
  }

  std::mt19937 random_;
  std::vector<std::pair<double, std::function<void()>>> actions_;
  // The app wants the link: it was up, and the app has not given it up since.
  bool wanted_ = false;
};

TEST_P(RandomFaultSchedule, NeverHoldsTwoLinksAndAWantedLinkAlwaysComesBack) {
  Episode startError{[this](bool on) { sim->FailInitialization(on ? "flaky adapter" : ""); }};
  Episode noCharacteristic{[this](bool on) { sim->OmitWriteCharacteristic(on); }};
  Episode switchedOff{[this](bool on) { sim->SetPresent(!on); }};
  Episode namesake{[this](bool on) { sim->AdvertiseSecondDevice(on); }};
  Episode* blocking[] = {&startError, &noCharacteristic, &switchedOff};

  int drops = 0, comebacks = 0;
  bool wasConnected = false;
  double downSince = Now();  // since when the link has been down
  double calmSince = Now();  // since when the link has been wanted with no fault that blocks it
  double phantomSince = -1;  // since when the app believes in a link the robot does not have
  bool calm = false;         // a calm stretch: no fault blocks the link and the app gives nothing up
  double phaseEnd = Now() + Uniform(30, 120);
  double nextEvent = Now() + 1;
  robot->Connect();

  auto checkFrame = [&]() -> bool {
    if (sim->OpenLinks() > 1) {
      ADD_FAILURE() << "two links at once at " << Now() << " s";
      return false;
    }
    const bool connected = robot->IsConnected();
    if (connected) wanted_ = true;
    if (connected && !wasConnected) ++comebacks;
    if (!connected && wasConnected) downSince = Now();
    wasConnected = connected;
    bool blocked = false;
    for (auto* e : blocking) blocked = blocked || e->on;
    if (blocked || !wanted_ || connected) calmSince = Now();
    if (Now() - calmSince > kComeBackWithin || (calm && !connected && Now() - downSince > kComeBackWithin)) {
      ADD_FAILURE() << "a wanted link did not come back within " << kComeBackWithin << " s, at " << Now() << " s";
      return false;
    }
    if (connected && !sim->IsLinked()) {
      if (phantomSince < 0) phantomSince = Now();
      if (Now() - phantomSince > 2) {
        ADD_FAILURE() << "the app believes in a link the robot does not have, at " << Now() << " s";
        return false;
      }
    } else {
      phantomSince = -1;
    }
    return true;
  };

  const double end = Now() + kScheduleSeconds;
  while (Now() < end) {
    if (Now() >= phaseEnd) {
      // Stormy stretches of faults and give-ups alternate with calm ones, in which the link must
      // come back by itself and stay up apart from drops.
      calm = !calm;
      phaseEnd = Now() + (calm ? kComeBackWithin + 20 : Uniform(30, 120));
      if (calm) {
        for (auto* e : blocking) EndDue(*e, true);
        actions_.clear();
        downSince = Now();
        if (!wanted_) robot->Connect();  // the user asks for the link once more
      }
    }
    if (Now() >= nextEvent) {
      switch (Pick(calm ? 6 : 12)) {
        case 0:
        case 1:
          if (sim->IsLinked()) ++drops;
          sim->InjectDrop();
          break;
        case 2: sim->LoseNextWriteCompletion(); break;
        case 3: Start(namesake, Uniform(1, 20)); break;
        case 4:
        case 5:
          // A second Connect while an attempt runs, or the user's own when the link is not wanted; a
          // Connect at any other time would mend what the transport itself must mend.
          if (robot->Connecting() || !wanted_) robot->Connect();
          break;
        case 6: Start(startError, Uniform(0.5, 25)); break;
        case 7: Start(noCharacteristic, Uniform(1, 25)); break;
        case 8: Start(switchedOff, Uniform(0.5, 25)); break;
        case 9:
          if (sim->IsLinked()) ++drops;
          sim->InjectDrop();
          break;
        case 10:
          StopConnecting();
          At(Uniform(0, 2), [this] { robot->Connect(); });
          break;
        case 11:
          Disconnect();
          At(Uniform(1, 10), [this] { robot->Connect(); });
          break;
      }
      nextEvent = Now() + Uniform(0.2, 8);
    }
    for (auto* e : blocking) EndDue(*e);
    EndDue(namesake);
    RunDueActions();
    player.Step();
    if (!checkFrame()) return;
  }

  EXPECT_EQ(sim->MaxOpenLinks(), 1);
  EXPECT_GT(drops, 50) << "the schedule dropped too few links to mean much";
  EXPECT_GT(comebacks, 50);
  RecordProperty("drops", drops);
  RecordProperty("comebacks", comebacks);
  int retries = 0;
  for (const auto& e : log.Entries()) retries += e.message.find("connecting again in") != std::string::npos;
  RecordProperty("retries", retries);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFaultSchedule, ::testing::Range(1, 21));

}  // namespace
}  // namespace robot_link_tests
