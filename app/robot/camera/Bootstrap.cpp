#include "app/robot/camera/Bootstrap.h"

#include "app/robot/camera/ImageSourceProvider.h"
#include "engine/core/Log.h"

namespace quor {

void Bootstrap::SetupCamrigSource() {
  // This build has no web-camera, still-image or video source of its own: those kinds select none.
  ImageSourceProvider::Initialize(nullptr, nullptr, nullptr, fields.appSettings.BuildCamrigSource());
  ImageSourceProvider::Switch(fields.appSettings.defaultImageSource);
}

void Bootstrap::OnStart() {
  engine::Log::Info("Preparing ImageSource...");
  SetupCamrigSource();
  isFinished_ = true;
}

}  // namespace quor
