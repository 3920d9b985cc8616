#include "app/robot/training/CameraScreen.h"

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace quor {

engine::RawImage* CameraScreen::Screen() const { return GetComponent<engine::RawImage>(); }

void CameraScreen::Initialize(ImageSource& imageSource) {
  imageSource_ = &imageSource;
  Resize(imageSource.textureWidth(), imageSource.textureHeight());
  // The source turns its pictures clockwise; the view turns them back.
  Rotate(static_cast<float>((360 - imageSource.rotation() % 360) % 360));
  ResetUvRect(RunningMode::Async);
  texture(imageSource.GetCurrentTexture());
}

void CameraScreen::Resize(int width, int height) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform()))
    rect->SizeDelta({static_cast<float>(width), static_cast<float>(height)});
}

void CameraScreen::Rotate(float rotationAngle) { GetTransform().LocalEulerAngles({0, 0, rotationAngle}); }

engine::Rect CameraScreen::UvRectFor(bool isFrontFacing, int rotation, bool isVerticallyFlipped,
                                     RunningMode runningMode) {
  // Pictures of the asynchronous mode that arrive upside down are flipped back by the coordinates.
  const bool flipped = isVerticallyFlipped && runningMode == RunningMode::Async;
  const float a = flipped ? 1.0f : 0.0f;
  const float h = flipped ? -1.0f : 1.0f;
  if (isFrontFacing) {
    // A front camera shows the user as a mirror does: across the picture's width as the user sees it,
    // which is the texture's height when the source is turned a quarter.
    if (rotation == 90 || rotation == 270) return {0, 1 - a, 1, -h};
    return {1, a, -1, h};
  }
  return {0, a, 1, h};
}

void CameraScreen::ResetUvRect(RunningMode runningMode) {
  if (!imageSource_) {
    uvRect({0, 0, 1, 1});
    return;
  }
  uvRect(UvRectFor(imageSource_->isFrontFacing(), imageSource_->rotation(), imageSource_->isVerticallyFlipped(),
                   runningMode));
}

void CameraScreen::ReadSync(const platform::TextureFrame& textureFrame) {
  std::shared_ptr<engine::Texture> shown = texture();
  if (!shown || shown->IsDestroyed()) {
    const int width = imageSource_ ? imageSource_->textureWidth() : textureFrame.Width();
    const int height = imageSource_ ? imageSource_->textureHeight() : textureFrame.Height();
    shown = engine::Texture::Filled(width, height, engine::Color(0, 0, 0, 0), "CameraScreen");
    texture(shown);
    ResetUvRect(RunningMode::Sync);
  }
  auto pixels = textureFrame.Pixels();
  shown->SetPixels(std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

std::shared_ptr<engine::Texture> CameraScreen::texture() const {
  engine::RawImage* screen = Screen();
  return screen ? screen->Texture() : nullptr;
}

void CameraScreen::texture(std::shared_ptr<engine::Texture> value) {
  if (engine::RawImage* screen = Screen()) screen->Texture(std::move(value));
}

engine::Rect CameraScreen::uvRect() const {
  engine::RawImage* screen = Screen();
  return screen ? screen->UvRect() : engine::Rect{0, 0, 1, 1};
}

void CameraScreen::uvRect(engine::Rect value) {
  if (engine::RawImage* screen = Screen()) screen->UvRect(value);
}

}  // namespace quor
