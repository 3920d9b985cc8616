#pragma once

#include <memory>

#include "app/robot/camera/ImageSource.h"
#include "app/robot/camera/ImageSourceType.h"

namespace quor {

// The selector of the pose pipeline's image source for the whole run: one source of each kind and
// the current one. Its state lives in the runtime context, so a fresh context starts without any.
class ImageSourceProvider {
 public:
  ImageSourceProvider() = delete;

  // Keeps the four sources (any may be null: this build has no web-camera, still-image or video
  // source of its own).
  static void Initialize(std::shared_ptr<quor::ImageSource> webCamSource,
                         std::shared_ptr<quor::ImageSource> staticImageSource,
                         std::shared_ptr<quor::ImageSource> videoSource,
                         std::shared_ptr<quor::ImageSource> camrigSource);
  // Makes the source of that kind current (even when none was kept for it) and sets Ready; throws
  // ArgumentException "Unsupported source type: {name}" for any other value, changing nothing.
  static void Switch(ImageSourceType imageSourceType);
  // The current source, or null.
  static std::shared_ptr<quor::ImageSource> ImageSource();
  // Whether a source has been selected in this run; never cleared.
  static bool Ready();
  // The kind of the current source; Unknown when there is none.
  static ImageSourceType CurrentSourceType();
};

}  // namespace quor
