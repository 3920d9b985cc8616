#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/robot/useraction/UserAction.h"
#include "platform/sim/SimulatedRobot.h"

namespace robot_link_tests {

// A direction (shoulder minus wrist) whose arm angles are this pitch and a yaw of 0.
inline quor::StrippedVector3 Pitched(float pitch) {
  constexpr float rad = std::numbers::pi_v<float> / 180.0f;
  return {0, -std::sin(pitch * rad), std::cos(pitch * rad)};
}

// The stored right arm's pitch at time t of a sweep from 80 down to -40 degrees over `seconds`.
inline float SweepPitch(float t, float seconds = 2) { return 80.0f - 120.0f / seconds * t; }
// The stored left arm holds a pitch of 30 throughout.
constexpr float kHeldPitch = 30;

// An action of `seconds` at 30 samples per second, named "sweep": the stored right arm sweeps, the
// stored left arm holds; the wrists stay at the origin so the shoulders carry the directions.
inline quor::UserAction Sweep(const std::string& id, float seconds = 2) {
  const int samples = static_cast<int>(std::lround(seconds * 30.0f)) + 1;
  auto make = [samples](auto position) {
    auto list = std::make_shared<quor::TimedLandmarkList>();
    for (int i = 0; i < samples; ++i) {
      const float t = static_cast<float>(i) / 30.0f;
      list->emplace_back(std::make_shared<quor::StrippedVector3>(position(t)), t);
    }
    return list;
  };
  auto origin = [](float) { return quor::StrippedVector3{}; };
  quor::UserAction action(make(origin), make(origin),
                          make([seconds](float t) { return Pitched(SweepPitch(t, seconds)); }),
                          make([](float) { return Pitched(kHeldPitch); }), make(origin), make(origin), make(origin),
                          make(origin), make(origin), make(origin));
  action.Id(id);
  action.Name("sweep");
  return action;
}

// The decoded frames the simulated robot received from `from` on, with the time each came.
inline std::vector<std::pair<double, platform::SimulatedRobotState>> DecodedFramesSince(
    const platform::SimulatedRobot& sim, double from) {
  std::vector<std::pair<double, platform::SimulatedRobotState>> states;
  for (const auto& frame : sim.Frames()) {
    platform::SimulatedRobotState decoded;
    if (frame.time >= from && platform::SimulatedRobot::Decode(frame.bytes, decoded))
      states.emplace_back(frame.time, decoded);
  }
  return states;
}

}  // namespace robot_link_tests
