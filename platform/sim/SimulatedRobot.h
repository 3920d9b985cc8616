#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ble/IBleCentral.h"

namespace platform {

// What the simulated robot made of the last frame it received.
struct SimulatedRobotState {
  int rightWheel = 0;  // signed speed: + forward, - backward, magnitude 0..3
  int leftWheel = 0;
  std::array<int, 4> servoSteps{};     // bytes 6..9 as received
  std::array<float, 4> servoAngles{};  // servo 1..4 in degrees (right shoulder, right arm, left arm, left shoulder)
  int led = 0;                         // 0 off, 1 on, 2 flash, 3 fade
  bool operator==(const SimulatedRobotState&) const = default;
};

// One frame as the robot received it, with the real time it arrived.
struct ReceivedFrame {
  double time;
  std::vector<uint8_t> bytes;
};

// The robot as seen through the Bluetooth LE central API, in process: it advertises its name,
// offers the robot's service and write characteristic, completes every write after a latency, and
// decodes every frame it receives. Timing follows the runtime context's clock. Faults can be
// injected to test the transport.
//
// Every connect request that comes up opens a link of its own, as a phone's stack does: a central
// that connects again without closing the first connection holds two links, which the robot counts
// (OpenLinks, MaxOpenLinks), so tests can tell.
class SimulatedRobot final : public IBleCentral {
 public:
  struct Settings {
    std::string name = "QUOr";
    std::string identifier = "SIM:QU:0R:00:00:01";
    double initDelay = 0.05;         // initialise -> ready
    double advertiseDelay = 0.3;     // scan start -> the robot is reported
    double advertiseInterval = 1.0;  // the robot is reported again this often while the scan runs
    double connectDelay = 0.1;       // connect -> connected, service and characteristics
    double writeLatency = 0.02;      // write -> done
    double deInitDelay = 0.05;       // de-initialise -> done
  };

  SimulatedRobot();
  explicit SimulatedRobot(Settings settings);
  ~SimulatedRobot() override;

  void Initialize(bool asCentral, bool asPeripheral, Callback onReady, TextCallback onError) override;
  void DeInitialize(Callback onDone) override;
  void ScanForPeripheralsWithServices(ScanCallback onResult) override;
  void StopScan() override;
  void ConnectToPeripheral(const std::string& identifier, TextCallback onConnected, ServiceCallback onService,
                           CharacteristicCallback onCharacteristic, TextCallback onDisconnected) override;
  void WriteCharacteristic(const std::string& identifier, const std::string& service, const std::string& characteristic,
                           std::vector<uint8_t> data, bool withResponse, TextCallback onDone) override;
  void DisconnectAll() override;

  // Faults.
  // Every open link drops now: the disconnected callbacks follow.
  void InjectDrop();
  // The robot is switched off (false) or on again: while off it neither advertises nor answers a
  // connect request, and switching it off drops its links.
  void SetPresent(bool present);
  // The done callback of the next write never comes.
  void LoseNextWriteCompletion() { loseNextCompletion_ = true; }
  // The robot offers no write characteristic from the next connection on.
  void OmitWriteCharacteristic(bool omit) { omitCharacteristic_ = omit; }
  // Initialising fails with this text from now on (empty: it works again).
  void FailInitialization(std::string text) { initError_ = std::move(text); }
  // A second device advertises the same name (it offers no robot service).
  void AdvertiseSecondDevice(bool on) { secondDevice_ = on; }
  // Further devices with other names that the scan reports first.
  void AdvertiseOther(std::string identifier, std::string name);

  // What the robot knows.
  const SimulatedRobotState& State() const { return state_; }
  const std::vector<ReceivedFrame>& Frames() const { return frames_; }
  bool IsInitialized() const { return initialized_; }
  bool IsScanning() const { return scanning_; }
  // Whether a link to the robot is up.
  bool IsLinked() const;
  // The links that are up now, and the most that were up at one time.
  int OpenLinks() const;
  int MaxOpenLinks() const { return maxOpenLinks_; }
  int ConnectCount() const { return connects_; }
  int RejectedFrames() const { return rejected_; }
  const Settings& GetSettings() const { return settings_; }
  Settings& MutableSettings() { return settings_; }
  // Called whenever a received frame changes the decoded state.
  std::function<void(const SimulatedRobotState&)> onStateChanged;

  // Decodes a frame; false for a frame that is not 20 bytes or lacks the 0xA5 header.
  static bool Decode(const std::vector<uint8_t>& frame, SimulatedRobotState& out);

 private:
  // A connection: requested, then up until it is closed or drops.
  struct Link {
    int id = 0;
    std::string identifier;
    bool isRobot = false;
    bool up = false;
    TextCallback onDisconnected;
  };

  // Runs fn later on the main thread while the robot object lives; with a link id, only while that
  // link is still open (requested or up).
  void Later(double seconds, std::function<void()> fn, int link = 0);
  // Reports a device to a scan after `delay`; the robot and its namesake again at every interval.
  void Advertise(int scan, ScanCallback onResult, std::string id, std::string name, bool repeats, bool isRobot,
                 double delay);
  Link* FindLink(int id);
  // Closes the links (all of them, or the robot's only) and reports each one that was up.
  void CloseLinks(bool robotOnly);

  Settings settings_;
  SimulatedRobotState state_;
  std::vector<ReceivedFrame> frames_;
  std::vector<std::pair<std::string, std::string>> others_;
  std::string initError_;
  std::vector<Link> links_;
  std::shared_ptr<bool> alive_;
  bool initialized_ = false;
  bool scanning_ = false;
  bool present_ = true;
  int nextLink_ = 0;
  int maxOpenLinks_ = 0;
  bool loseNextCompletion_ = false;
  bool omitCharacteristic_ = false;
  bool secondDevice_ = false;
  int connects_ = 0;
  int rejected_ = 0;
  int scanGeneration_ = 0;
};

}  // namespace platform
