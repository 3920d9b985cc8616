/*
 * Builds a synthetic recording that depends only on the sample count, so repeated calls give equal
 * data: ten landmark lists filled through a table of setters, then the rotations.
 */
#include "bench/BenchRecording.h"

#include <memory>
#include <string>

namespace bench {

using namespace quor;

UserAction Recording(int samplesPerList) {
  UserAction action(std::string("Benchmark"), 0.0f, static_cast<float>(samplesPerList) / 30.0f);
  using Setter = void (UserAction::*)(UserAction::LandmarkListPtr);
  const Setter setters[] = {&UserAction::RightHipLandmarks,      &UserAction::LeftHipLandmarks,
                            &UserAction::RightShoulderLandmarks, &UserAction::LeftShoulderLandmarks,
                            &UserAction::RightElbowLandmarks,    &UserAction::LeftElbowLandmarks,
                            &UserAction::RightWristLandmarks,    &UserAction::LeftWristLandmarks,
                            &UserAction::RightHipLandmarks2D,    &UserAction::LeftHipLandmarks2D};
  // Runs on across the lists while the times restart: with 30 samples per list, the second list
  // begins at n = 30 with (0.03, -0.03, 0.06) at time 0.
  int n = 0;
  for (auto set : setters) {
    auto list = std::make_shared<TimedLandmarkList>();
    list->reserve(static_cast<std::size_t>(samplesPerList));
    for (int i = 0; i < samplesPerList; ++i, ++n) {
      const float f = static_cast<float>(n) * 0.001f;
      list->emplace_back(std::make_shared<StrippedVector3>(f, -f, 2 * f), static_cast<float>(i) / 30.0f);
    }
    (action.*set)(list);
  }
  auto rotations = std::make_shared<RobotRotationList>();
  // Whole seconds only: 45 samples give one rotation, and fewer than 30 leave the list empty.
  const int seconds = samplesPerList / 30;
  for (int s = 0; s < seconds; ++s)
    rotations->emplace_back(float(s), float(s) + 0.5f, s % 2 ? 1.0f : -1.0f, s % 3 == 0);
  action.RotationList(rotations);
  return action;
}

}  // namespace bench
