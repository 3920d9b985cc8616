#pragma once

#include <memory>

#include "app/robot/camera/ImageSource.h"
#include "app/robot/pose/RunningMode.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "platform/pose/TextureFrame.h"

namespace engine {
class RawImage;
}

namespace quor {

// A camera view: the raw image on its own object shows the pictures of an image source of the pose
// pipeline, sized to them, turned back upright and with its texture coordinates chosen so that a
// front camera shows the user as in a mirror. The view uses the source only while the caller keeps
// it alive; without a raw image on its object it changes nothing.
class CameraScreen : public engine::Component {
 public:
  // Keeps the source, sizes and turns the view to it, takes the coordinates of the asynchronous mode
  // and shows the source's current picture.
  void Initialize(ImageSource& imageSource);
  // Sets the view's size in canvas units.
  void Resize(int width, int height);
  // Turns the view by this many degrees about its normal (counter-clockwise on the screen).
  void Rotate(float rotationAngle);
  // Chooses the texture coordinates for the kept source in this running mode (the whole picture
  // when there is no source).
  void ResetUvRect(RunningMode runningMode);
  // Copies a picture of the synchronous mode into the view's own texture, made at the source's size
  // on first use (with the synchronous coordinates). Throws engine::ArgumentException when the frame's
  // size is not the texture's.
  void ReadSync(const platform::TextureFrame& textureFrame);

  // NOLINTBEGIN(readability-identifier-naming): the view's properties keep the system's names.
  std::shared_ptr<engine::Texture> texture() const;
  void texture(std::shared_ptr<engine::Texture> value);
  engine::Rect uvRect() const;
  void uvRect(engine::Rect value);
  // NOLINTEND(readability-identifier-naming)

  // The texture coordinates (x, y, width, height) of a source with these traits in this mode.
  static engine::Rect UvRectFor(bool isFrontFacing, int rotation, bool isVerticallyFlipped, RunningMode runningMode);

 private:
  engine::RawImage* Screen() const;

  // The source given to Initialize; the caller owns it.
  ImageSource* imageSource_ = nullptr;
};

}  // namespace quor
