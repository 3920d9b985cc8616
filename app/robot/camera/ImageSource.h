#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/graphics/Texture.h"

namespace quor {

// A picture size with the frame rate it comes at.
struct ImageSourceResolution {
  int width = 0;
  int height = 0;
  double frameRate = 0;
  bool operator==(const ImageSourceResolution&) const = default;
};

// The base of the pose pipeline's picture sources: what size and orientation the pictures have,
// whether the source runs, and the current picture. Play and Resume are frame-stepped routines that
// the caller awaits (they run under the caller's component); the caller keeps the source alive while
// they run.
class ImageSource {
 public:
  virtual ~ImageSource() = default;

  // NOLINTBEGIN(readability-identifier-naming): the image source's properties keep the system's names.
  virtual int textureWidth() const = 0;
  virtual int textureHeight() const = 0;
  virtual double frameRate() const { return resolution.frameRate; }
  virtual bool isHorizontallyFlipped() const { return isHorizontallyFlipped_; }
  virtual void isHorizontallyFlipped(bool value) { isHorizontallyFlipped_ = value; }
  virtual bool isVerticallyFlipped() const { return false; }
  virtual bool isFrontFacing() const { return false; }
  // The clockwise rotation of the pictures: 0, 90, 180 or 270 degrees.
  virtual int rotation() const { return 0; }
  // The device's name, or none.
  virtual std::optional<std::string> sourceName() const = 0;
  virtual std::vector<std::string> sourceCandidateNames() const = 0;
  // The sizes the source offers, or none when it can't tell.
  virtual std::optional<std::vector<ImageSourceResolution>> availableResolutions() const = 0;
  virtual bool isPrepared() const = 0;
  virtual bool isPlaying() const = 0;
  // NOLINTEND(readability-identifier-naming)
  virtual void SelectSource(int sourceId) = 0;
  // Starts the source; a failure is an exception of the routine, rethrown where it is awaited.
  virtual engine::Routine Play() = 0;
  virtual engine::Routine Resume() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual std::shared_ptr<engine::Texture> GetCurrentTexture() const = 0;

  ImageSourceResolution resolution;
  float focalLengthPx = 2.0f;

 private:
  bool isHorizontallyFlipped_ = false;
};

}  // namespace quor
