#pragma once

#include "app/robot/camera/AppSettings.h"
#include "engine/scene/Component.h"

namespace quor {

// The pose framework's start-up component, on a persistent object named "Bootstrap": once, at its
// start, it builds and selects the image sources and then reports isFinished; every scene start of
// a pose-tracking solution asks it again to build the sources of that scene.
class Bootstrap : public engine::Component {
 public:
  struct Fields {
    AppSettings appSettings;
  };
  Fields fields;

  // Builds the sources for the current scene (the Camrig source on its camera component) and
  // selects the settings' default kind.
  void SetupCamrigSource();
  // The one-time start-up has run.
  bool isFinished() const { return isFinished_; }  // NOLINT(readability-identifier-naming)

  ENGINE_COPY_FIELDS(Bootstrap, fields)

 protected:
  void OnStart() override;

 private:
  bool isFinished_ = false;
};

}  // namespace quor
