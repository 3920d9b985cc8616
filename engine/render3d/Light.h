#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A directional light, as the sun: its light travels along the object's forward axis (+z) and
// reaches every surface of the scene with the same strength; only its direction counts, not its
// position. Lambert's rule decides how bright a surface gets (the cosine between its normal and
// the way back to the light), added to the scene's ambient light.
class Light : public Component {
 public:
  Color LightColor() const { return fields.color; }
  void LightColor(Color color) { fields.color = color; }
  // A factor on the colour; 0 turns the light off (negative and non-finite values are refused).
  float Intensity() const { return fields.intensity; }
  void Intensity(float intensity);

  struct Fields {
    Color color = Color::White();
    float intensity = 1;
  };
  ENGINE_COPY_FIELDS(Light, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fields fields;
};

}  // namespace engine
