#pragma once

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace scene_tests {

// A shared journal that test components write their callbacks into.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// A component that writes "<label>.<callback>" for each of its callbacks.
class Recorder : public engine::Component {
 public:
  std::string label = "r";
  bool logFixed = true;

 protected:
  void OnCreate() override { Write("create"); }
  void OnEnable() override { Write("enable"); }
  void OnStart() override { Write("start"); }
  void OnFixedStep() override {
    if (logFixed) Write("fixed");
  }
  void OnUpdate() override { Write("update"); }
  void OnLateUpdate() override { Write("late"); }
  void OnDisable() override { Write("disable"); }
  void OnDestroy() override { Write("destroy"); }

 private:
  void Write(const char* what) { Journal().push_back(label + "." + what); }
};

}  // namespace scene_tests
