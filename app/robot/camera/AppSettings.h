#pragma once

#include <memory>

#include "app/robot/camera/CamrigSource.h"
#include "app/robot/camera/ImageSourceType.h"

namespace quor {

// The pose framework's settings that the start-up component builds the image sources from.
struct AppSettings {
  // The kind selected at every scene start; the robot features need Camrig, which shares the camera
  // with the video recording.
  ImageSourceType defaultImageSource = ImageSourceType::Camrig;

  // A new Camrig source on the first camera-capture component in the loaded scenes (on none when
  // there is none: its Play looks again).
  std::shared_ptr<CamrigSource> BuildCamrigSource() const;
};

}  // namespace quor
