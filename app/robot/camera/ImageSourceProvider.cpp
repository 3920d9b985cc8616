/*
 * Holds one image source per kind and the chosen one in a state object that each call fetches from
 * the runtime context's store. Initialize fills the four slots, Switch copies one slot into the
 * current one, and the getters read that copy back. A later Initialize replaces the slots but
 * leaves the current source as it was, so Switch has to be called after it for a new source to
 * take effect.
 */
#include "app/robot/camera/ImageSourceProvider.h"

#include "engine/core/Exceptions.h"
#include "engine/core/RuntimeContext.h"

namespace quor {

namespace {

struct ProviderState {
  std::shared_ptr<ImageSource> webCamera, staticImage, video, camrig;
  std::shared_ptr<ImageSource> current;
  bool ready = false;
};

ProviderState& State() { return engine::RuntimeContext::Current().Store().Get<ProviderState>(); }

}  // namespace

void ImageSourceProvider::Initialize(std::shared_ptr<quor::ImageSource> webCamSource,
                                     std::shared_ptr<quor::ImageSource> staticImageSource,
                                     std::shared_ptr<quor::ImageSource> videoSource,
                                     std::shared_ptr<quor::ImageSource> camrigSource) {
  ProviderState& s = State();
  s.webCamera = std::move(webCamSource);
  s.staticImage = std::move(staticImageSource);
  s.video = std::move(videoSource);
  s.camrig = std::move(camrigSource);
}

void ImageSourceProvider::Switch(ImageSourceType imageSourceType) {
  ProviderState& s = State();
  switch (imageSourceType) {
    case ImageSourceType::WebCamera: s.current = s.webCamera; break;
    case ImageSourceType::Image: s.current = s.staticImage; break;
    case ImageSourceType::Video: s.current = s.video; break;
    case ImageSourceType::Camrig: s.current = s.camrig; break;
    default: throw engine::ArgumentException("Unsupported source type: " + ImageSourceTypeName(imageSourceType));
  }
  s.ready = true;
}

std::shared_ptr<quor::ImageSource> ImageSourceProvider::ImageSource() { return State().current; }

// True does not promise a source: switching to a kind whose slot is null sets it too, and
// ImageSource() then returns null.
bool ImageSourceProvider::Ready() { return State().ready; }

ImageSourceType ImageSourceProvider::CurrentSourceType() {
  const ProviderState& s = State();
  if (!s.current) return ImageSourceType::Unknown;
  // The kind is found by comparing pointers, and the first match wins: one object kept as both
  // video and camrig reports Video even after Switch(Camrig).
  if (s.current == s.webCamera) return ImageSourceType::WebCamera;
  if (s.current == s.staticImage) return ImageSourceType::Image;
  if (s.current == s.video) return ImageSourceType::Video;
  if (s.current == s.camrig) return ImageSourceType::Camrig;
  return ImageSourceType::Unknown;
}

}  // namespace quor
