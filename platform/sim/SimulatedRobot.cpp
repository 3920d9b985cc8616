/*
 * Plays a robot behind the central API in process: requests return at once and their answers
 * arrive as callbacks that Later schedules. Starting or stopping a scan raises scanGeneration_,
 * which silences advertisements still pending from an earlier scan. Each connection is an entry in
 * links_ whose id its pending callbacks look up before they run, so removing the entry cancels
 * them. An accepted write is recorded, decoded into state_ and, when that changes it, announced
 * through onStateChanged. A scan needs a completed Initialize; connecting does not check for it.
 */
#include "platform/sim/SimulatedRobot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "platform/MainThread.h"

namespace platform {

namespace {
constexpr const char* kService = "0000FFF0-0000-1000-8000-00805F9B34FB";
constexpr const char* kCharacteristic = "0000FFF1-0000-1000-8000-00805F9B34FB";
constexpr const char* kSecondIdentifier = "SIM:QU:0R:00:00:02";

double Now() { return engine::RuntimeContext::Current().GetClock().Now(); }
}  // namespace

SimulatedRobot::SimulatedRobot() : SimulatedRobot(Settings{}) {}

SimulatedRobot::SimulatedRobot(Settings settings)
    : settings_(std::move(settings)), alive_(std::make_shared<bool>(true)) {}

SimulatedRobot::~SimulatedRobot() { *alive_ = false; }

void SimulatedRobot::Later(double seconds, std::function<void()> fn, int link) {
  std::weak_ptr<bool> alive = alive_;
  RunLater(seconds, [this, alive, link, fn = std::move(fn)] {
    // The scheduled task may outlive the robot. The destructor clears the flag and the weak
    // reference then expires, so either test stops the task before it touches `this`.
    auto a = alive.lock();
    if (!a || !*a) return;
    // Looked up when the task is due, not when it was queued: a link closed in between swallows
    // the callback.
    if (link != 0 && !FindLink(link)) return;
    fn();
  });
}

// The pointer goes into the vector and is good only until a link is added or removed, which is why
// delayed work keeps the id and looks it up again.
SimulatedRobot::Link* SimulatedRobot::FindLink(int id) {
  for (auto& link : links_)
    if (link.id == id) return &link;
  return nullptr;
}

bool SimulatedRobot::IsLinked() const {
  return std::any_of(links_.begin(), links_.end(), [](const Link& l) { return l.up && l.isRobot; });
}

int SimulatedRobot::OpenLinks() const {
  return static_cast<int>(std::count_if(links_.begin(), links_.end(), [](const Link& l) { return l.up; }));
}

void SimulatedRobot::Initialize(bool asCentral, bool, Callback onReady, TextCallback onError) {
  // The text is fixed at the call: FailInitialization during the delay affects only later calls.
  std::string error = asCentral ? initError_ : std::string("The simulated robot only answers a central.");
  Later(settings_.initDelay, [this, error, onReady = std::move(onReady), onError = std::move(onError)] {
    if (!error.empty()) {
      if (onError) onError(error);
      return;
    }
    initialized_ = true;
    if (onReady) onReady();
  });
}

void SimulatedRobot::DeInitialize(Callback onDone) {
  Later(settings_.deInitDelay, [this, onDone = std::move(onDone)] {
    initialized_ = false;
    scanning_ = false;
    // Ends the advertisement chains of the running scan. Links are left as they are.
    ++scanGeneration_;
    if (onDone) onDone();
  });
}

void SimulatedRobot::AdvertiseOther(std::string identifier, std::string name) {
  others_.emplace_back(std::move(identifier), std::move(name));
}

void SimulatedRobot::ScanForPeripheralsWithServices(ScanCallback onResult) {
  if (!initialized_) {
    engine::Log::Warning("Simulated robot: scan asked before the API was initialised.");
    return;
  }
  scanning_ = true;
  const int scan = ++scanGeneration_;
  // The fractions fix the order of the first reports: with the default delay of 0.3 s the others
  // come at 0.15 s, the namesake at 0.225 s and the robot at 0.3 s.
  const double at = settings_.advertiseDelay * 0.5;
  for (const auto& [id, name] : others_) Advertise(scan, onResult, id, name, false, false, at);
  if (secondDevice_)
    Advertise(scan, onResult, kSecondIdentifier, settings_.name, true, false, settings_.advertiseDelay * 0.75);
  Advertise(scan, onResult, settings_.identifier, settings_.name, true, true, settings_.advertiseDelay);
}

void SimulatedRobot::Advertise(int scan, ScanCallback onResult, std::string id, std::string name, bool repeats,
                               bool isRobot, double delay) {
  Later(delay, [this, scan, onResult, id, name, repeats, isRobot] {
    // The flag alone is not enough: after a stop and a quick restart it is true again, and the old
    // chain would go on beside the new one. Its outdated number ends it.
    if (!scanning_ || scanGeneration_ != scan) return;
    // The robot and its namesake advertise whatever name the robot has now; a robot that is switched
    // off advertises nothing, but it is found once it is on again during the same scan.
    if ((!isRobot || present_) && onResult) onResult(id, repeats ? settings_.name : name);
    // Tested again because onResult may have stopped the scan or begun another. A robot that is
    // switched off keeps rescheduling too, which is how it is found later.
    if (repeats && scanning_ && scanGeneration_ == scan)
      Advertise(scan, onResult, id, name, repeats, isRobot, settings_.advertiseInterval);
  });
}

void SimulatedRobot::StopScan() {
  scanning_ = false;
  ++scanGeneration_;
}

void SimulatedRobot::ConnectToPeripheral(const std::string& identifier, TextCallback onConnected,
                                         ServiceCallback onService, CharacteristicCallback onCharacteristic,
                                         TextCallback onDisconnected) {
  const bool isRobot = identifier == settings_.identifier;
  const bool isSecond = identifier == kSecondIdentifier && secondDevice_;
  // Nothing answers: the connection never comes up.
  if ((!isRobot && !isSecond) || (isRobot && !present_)) return;
  ++connects_;
  Link link;
  // Ids start at 1, which leaves 0 free to mean "no link" in Later and WriteCharacteristic.
  link.id = ++nextLink_;
  link.identifier = identifier;
  link.isRobot = isRobot;
  link.onDisconnected = std::move(onDisconnected);
  links_.push_back(std::move(link));
  const int id = nextLink_;
  const bool omit = omitCharacteristic_ || isSecond;
  Later(
      settings_.connectDelay,
      [this, id, identifier, isRobot, omit, onConnected = std::move(onConnected), onService = std::move(onService),
       onCharacteristic = std::move(onCharacteristic)] {
        Link* opened = FindLink(id);
        if (!opened) return;  // closed meanwhile (Later checks this too)
        // Set before the callbacks, so that a write made from inside one of them already finds the
        // link up. The peak is also taken first, before a callback can close the link.
        opened->up = true;
        maxOpenLinks_ = std::max(maxOpenLinks_, OpenLinks());
        // Each callback may close the link; what follows it then never comes.
        auto open = [this, id] { return FindLink(id) != nullptr; };
        if (onConnected) onConnected(identifier);
        if (isRobot) {
          if (open() && onService) onService(identifier, kService);
          // The robot also reports a notify characteristic that the app does not use.
          if (open() && onCharacteristic)
            onCharacteristic(identifier, kService, "0000FFF2-0000-1000-8000-00805F9B34FB");
          if (!omit && open() && onCharacteristic) onCharacteristic(identifier, kService, kCharacteristic);
        } else {
          if (open() && onService) onService(identifier, "180A");
          if (open() && onCharacteristic) onCharacteristic(identifier, "180A", "2A29");
        }
      },
      id);
}

void SimulatedRobot::WriteCharacteristic(const std::string& identifier, const std::string& service,
                                         const std::string& characteristic, std::vector<uint8_t> data, bool,
                                         TextCallback onDone) {
  // The request is used up by this write, even if the write is then refused.
  bool lose = loseNextCompletion_;
  loseNextCompletion_ = false;
  // The loop does not stop at the first match: with several links up to the robot, the write
  // belongs to the newest and completes only while that one stays open.
  int link = 0;
  for (const auto& l : links_)
    if (l.up && l.isRobot && l.identifier == identifier) link = l.id;
  const bool accepted = link != 0 && service == kService && characteristic == kCharacteristic;
  // A write on a link completes only while that link stays up; a refused one always answers.
  Later(
      settings_.writeLatency,
      [this, accepted, lose, data = std::move(data), onDone = std::move(onDone)] {
        if (accepted) {
          // Recorded before decoding, so Frames() also holds the frames that are rejected.
          frames_.push_back({Now(), data});
          // Decoded into a copy and compared, so a repeated frame with the same content does not
          // call onStateChanged again.
          SimulatedRobotState next = state_;
          if (Decode(data, next)) {
            if (!(next == state_)) {
              state_ = next;
              if (onStateChanged) onStateChanged(state_);
            }
          } else {
            ++rejected_;
            engine::Log::Warning("Simulated robot: a frame of {} bytes was rejected.", data.size());
          }
        }
        if (!lose && onDone) onDone(accepted ? "OK" : "Not connected");
      },
      link);
}

void SimulatedRobot::CloseLinks(bool robotOnly) {
  std::vector<std::pair<TextCallback, std::string>> reports;
  // A link that was requested but not yet up is removed without a report, and its connect
  // callbacks never come.
  std::erase_if(links_, [&](Link& l) {
    if (robotOnly && !l.isRobot) return false;
    if (l.up) reports.emplace_back(std::move(l.onDisconnected), l.identifier);
    return true;
  });
  // Reported only after the list is final, and through Later, so no callback runs while links_ is
  // being changed. No link id is passed, since these links are gone and the lookup would drop the
  // report.
  for (auto& [callback, id] : reports) {
    Later(0, [callback = std::move(callback), id = std::move(id)] {
      if (callback) callback(id);
    });
  }
}

void SimulatedRobot::DisconnectAll() { CloseLinks(false); }

void SimulatedRobot::InjectDrop() { CloseLinks(false); }

void SimulatedRobot::SetPresent(bool present) {
  present_ = present;
  if (!present) CloseLinks(true);
}

bool SimulatedRobot::Decode(const std::vector<uint8_t>& f, SimulatedRobotState& out) {
  // The size is tested first, so an empty frame is never indexed. On false, `out` is left
  // untouched.
  if (f.size() != 20 || f[0] != 0xA5) return false;
  // The wheels use opposite codes for forward, 1 on the right and 2 on the left: direction 2 with
  // magnitude 3 gives -3 for the right wheel and +3 for the left. Code 0 stops the wheel whatever
  // the magnitude, and any other code counts as backward.
  auto wheel = [](uint8_t direction, uint8_t magnitude, uint8_t forward) {
    if (direction == 0) return 0;
    return direction == forward ? static_cast<int>(magnitude) : -static_cast<int>(magnitude);
  };
  out.led = f[1];
  out.rightWheel = wheel(f[2], f[3], 1);
  out.leftWheel = wheel(f[4], f[5], 2);
  for (size_t i = 0; i < 4; ++i) {
    out.servoSteps[i] = f[6 + i];
    // One step is 8.5 degrees and step 20 is the middle: 20 * 8.5 - 170 = 0. Step 10 gives -85 on
    // servos 1 and 3 and +85 on 2 and 4.
    float x = static_cast<float>(f[6 + i] * 8.5);
    // Servos 1 and 3 count up with the angle, 2 and 4 count down.
    out.servoAngles[i] = (i == 0 || i == 2) ? x - 170.0f : 170.0f - x;
  }
  return true;
}

}  // namespace platform
