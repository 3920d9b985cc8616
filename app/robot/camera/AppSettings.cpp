/*
 * Each call searches the loaded scenes anew, so no camera component is cached here.
 */
#include "app/robot/camera/AppSettings.h"

#include "engine/scene/World.h"

namespace quor {

std::shared_ptr<CamrigSource> AppSettings::BuildCamrigSource() const {
  return std::make_shared<CamrigSource>(engine::FindObjectOfType<CameraCapture>());
}

}  // namespace quor
