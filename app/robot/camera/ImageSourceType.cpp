/*
 * Maps each source kind to its written name, for messages such as the one
 * ImageSourceProvider::Switch throws.
 */
#include "app/robot/camera/ImageSourceType.h"

namespace quor {

std::string ImageSourceTypeName(ImageSourceType type) {
  switch (type) {
    case ImageSourceType::WebCamera: return "WebCamera";
    case ImageSourceType::Image: return "Image";
    case ImageSourceType::Video: return "Video";
    case ImageSourceType::Camrig: return "Camrig";
    case ImageSourceType::Unknown: return "Unknown";
  }
  // Reached only by a cast value: 7 gives "7".
  return std::to_string(static_cast<int>(type));
}

}  // namespace quor
