#pragma once

#include <array>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;
struct Matrix4x4;

// How an image lays its sprite into its rect.
enum class ImageType {
  Simple,  // the whole sprite stretched over the rect
  Sliced,  // nine parts: corners unscaled, edges stretched along one axis, the centre along both
  Filled,  // only the part given by the fill method, origin and amount
};

// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by fill method (the integer FillOrigin takes).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// A UI image: a sprite (or, without one, a plain quad of its colour) tinted by its colour and drawn
// simple, sliced by the sprite's borders, or filled part-way as progress bars and radial timers are.
class Image : public Graphic {
 public:
  // Canvas units per sprite unit: a sprite of 100 pixels per unit shows one pixel per canvas unit.
  static constexpr float ReferencePixelsPerUnit = 100;

  const std::shared_ptr<engine::Sprite>& Sprite() const { return imageFields.sprite; }
  void Sprite(std::shared_ptr<engine::Sprite> sprite);
  ImageType Type() const { return imageFields.type; }
  void Type(ImageType type);
  // Whether simple and filled images keep the sprite's aspect, shrinking the drawn rect around the pivot.
  bool PreserveAspect() const { return imageFields.preserveAspect; }
  void PreserveAspect(bool value);
  // Whether a sliced image draws its centre part.
  bool FillCenter() const { return imageFields.fillCenter; }
  void FillCenter(bool value);
  engine::FillMethod FillMethod() const { return imageFields.fillMethod; }
  void FillMethod(engine::FillMethod method);
  // The side or corner the fill starts from, as the method's origin enum (OriginHorizontal, ...).
  int FillOrigin() const { return imageFields.fillOrigin; }
  void FillOrigin(int origin);
  float FillAmount() const { return imageFields.fillAmount; }
  // Sets the fill amount, clamped to [0, 1] (NaN counts as 0).
  void FillAmount(float amount);
  // Whether a radial fill turns clockwise from its origin.
  bool FillClockwise() const { return imageFields.fillClockwise; }
  void FillClockwise(bool value);
  // Scales the sprite's pixels per unit for slicing (larger values make thinner borders); values
  // below 0.01 (and NaN) count as 0.01.
  float PixelsPerUnitMultiplier() const { return imageFields.pixelsPerUnitMultiplier; }
  void PixelsPerUnitMultiplier(float value);

  // Draws the sprite as the type says; a destroyed sprite or texture draws nothing.
  void Draw(DrawContext& context) const override;

  struct ImageFields {
    std::shared_ptr<engine::Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    engine::FillMethod fillMethod = engine::FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  void DrawSliced(DrawContext& context, const Matrix4x4& toScreen, Rect rect) const;
  void DrawFilled(DrawContext& context, const Matrix4x4& toScreen, Rect rect) const;
  // The rect shrunk to the sprite's aspect around the pivot, when PreserveAspect asks for it.
  Rect AspectRect(Rect rect) const;

  ImageFields imageFields;
};

}  // namespace engine
