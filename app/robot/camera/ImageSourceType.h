#pragma once

#include <string>

namespace quor {

// The kinds of image source the pose pipeline can read.
enum class ImageSourceType { WebCamera = 0, Image = 1, Video = 2, Camrig = 3, Unknown = 4 };

// The kind's name as written ("Camrig"); the number for a value outside the enumeration.
std::string ImageSourceTypeName(ImageSourceType type);

}  // namespace quor
