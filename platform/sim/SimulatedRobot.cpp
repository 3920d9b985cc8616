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
    : settings_(std::move(settings)), generation_(std::make_shared<int>(0)), alive_(std::make_shared<bool>(true)) {}

SimulatedRobot::~SimulatedRobot() { *alive_ = false; }

void SimulatedRobot::Later(double seconds, std::function<void()> fn, bool tiedToLink) {
  std::weak_ptr<bool> alive = alive_;
  int generation = *generation_;
  std::shared_ptr<int> current = generation_;
  RunLater(seconds, [alive, generation, current, tiedToLink, fn = std::move(fn)] {
    auto a = alive.lock();
    if (!a || !*a) return;
    if (tiedToLink && *current != generation) return;
    fn();
  });
}

void SimulatedRobot::Initialize(bool asCentral, bool, Callback onReady, TextCallback onError) {
  std::string error = asCentral ? initError_ : std::string("The simulated robot only answers a central.");
  Later(
      settings_.initDelay,
      [this, error, onReady = std::move(onReady), onError = std::move(onError)] {
        if (!error.empty()) {
          if (onError) onError(error);
          return;
        }
        initialized_ = true;
        if (onReady) onReady();
      },
      false);
}

void SimulatedRobot::DeInitialize(Callback onDone) {
  Later(
      settings_.deInitDelay,
      [this, onDone = std::move(onDone)] {
        initialized_ = false;
        scanning_ = false;
        ++scanGeneration_;
        if (onDone) onDone();
      },
      false);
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
  int scan = ++scanGeneration_;
  auto report = [this, scan, onResult](std::string id, std::string name) {
    return [this, scan, onResult, id = std::move(id), name = std::move(name)] {
      if (scanning_ && scanGeneration_ == scan && onResult) onResult(id, name);
    };
  };
  double at = settings_.advertiseDelay * 0.5;
  for (const auto& [id, name] : others_) Later(at, report(id, name), false);
  if (secondDevice_) Later(settings_.advertiseDelay * 0.75, report(kSecondIdentifier, settings_.name), false);
  Later(settings_.advertiseDelay, report(settings_.identifier, settings_.name), false);
}

void SimulatedRobot::StopScan() {
  scanning_ = false;
  ++scanGeneration_;
}

void SimulatedRobot::ConnectToPeripheral(const std::string& identifier, TextCallback onConnected,
                                         ServiceCallback onService, CharacteristicCallback onCharacteristic,
                                         TextCallback onDisconnected) {
  bool isRobot = identifier == settings_.identifier;
  bool isSecond = identifier == kSecondIdentifier && secondDevice_;
  if (!isRobot && !isSecond) return;  // nothing answers: the connection never comes up
  ++*generation_;
  ++connects_;
  onDisconnected_ = std::move(onDisconnected);
  bool omit = omitCharacteristic_ || isSecond;
  Later(
      settings_.connectDelay,
      [this, identifier, isRobot, omit, onConnected = std::move(onConnected), onService = std::move(onService),
       onCharacteristic = std::move(onCharacteristic)] {
        linked_ = isRobot;
        if (onConnected) onConnected(identifier);
        if (isRobot) {
          if (onService) onService(identifier, kService);
          // The robot also reports a notify characteristic that the app does not use.
          if (onCharacteristic) onCharacteristic(identifier, kService, "0000FFF2-0000-1000-8000-00805F9B34FB");
          if (!omit && onCharacteristic) onCharacteristic(identifier, kService, kCharacteristic);
        } else {
          if (onService) onService(identifier, "180A");
          if (onCharacteristic) onCharacteristic(identifier, "180A", "2A29");
        }
      },
      true);
}

void SimulatedRobot::WriteCharacteristic(const std::string& identifier, const std::string& service,
                                         const std::string& characteristic, std::vector<uint8_t> data, bool,
                                         TextCallback onDone) {
  bool lose = loseNextCompletion_;
  loseNextCompletion_ = false;
  bool accepted =
      linked_ && identifier == settings_.identifier && service == kService && characteristic == kCharacteristic;
  Later(
      settings_.writeLatency,
      [this, accepted, lose, data = std::move(data), onDone = std::move(onDone)] {
        if (accepted) {
          frames_.push_back({Now(), data});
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
      true);
}

void SimulatedRobot::DisconnectAll() {
  if (!linked_) return;
  linked_ = false;
  ++*generation_;
  auto callback = onDisconnected_;
  std::string id = settings_.identifier;
  Later(
      0,
      [callback, id] {
        if (callback) callback(id);
      },
      false);
}

void SimulatedRobot::InjectDrop() { DisconnectAll(); }

bool SimulatedRobot::Decode(const std::vector<uint8_t>& f, SimulatedRobotState& out) {
  if (f.size() != 20 || f[0] != 0xA5) return false;
  auto wheel = [](uint8_t direction, uint8_t magnitude, uint8_t forward) {
    if (direction == 0) return 0;
    return direction == forward ? static_cast<int>(magnitude) : -static_cast<int>(magnitude);
  };
  out.led = f[1];
  out.rightWheel = wheel(f[2], f[3], 1);
  out.leftWheel = wheel(f[4], f[5], 2);
  for (size_t i = 0; i < 4; ++i) {
    out.servoSteps[i] = f[6 + i];
    float x = static_cast<float>(f[6 + i] * 8.5);
    // Servos 1 and 3 count up with the angle, 2 and 4 count down.
    out.servoAngles[i] = (i == 0 || i == 2) ? x - 170.0f : 170.0f - x;
  }
  return true;
}

}  // namespace platform
