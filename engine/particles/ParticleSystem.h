#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A particle effect (sparks, confetti): emits particles from its object and moves them every frame
// until their lifetime ends; the 3D renderer draws each as a sprite facing the camera, hidden behind
// nearer surfaces.
//
// Playing runs cycles of `duration` seconds: each cycle starts with a burst of `burstCount`
// particles and then emits `emissionRate` particles a second; a looping system starts the next
// cycle at once, another stops emitting after one. Particles leave from a random point of a disc of
// `shapeRadius` across the object's forward axis, in a random direction within `shapeAngle`
// degrees of that axis, at `startSpeed` units a second, fall with `gravityModifier` times standard
// gravity, and turn from `startColor` to `endColor` over their lifetime. Once emitted they live in
// world space: moving the emitter does not move them. Time is the scaled game time of the update
// pass, so a time scale of 0 holds them; the random draws follow `randomSeed`, so a run repeats.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };

  // Starts emitting from the start of a cycle; a system that is already emitting goes on as it is.
  void Play();
  // Stops emitting: the particles in flight live out their lifetimes, or vanish at once with `clear`.
  void Stop(bool clear = false);
  // Removes every particle in flight.
  void Clear();
  // Emits `count` particles now (up to the particle limit), playing or not.
  void Emit(int count);
  // From Play until Stop, or until a system that does not loop has ended its cycle and its last
  // particle has died.
  // NOLINTBEGIN(readability-identifier-naming): the properties keep the names the system gives them.
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // NOLINTEND(readability-identifier-naming)
  const std::vector<Particle>& Particles() const { return particles_; }
  // Counts changes of the particles, so that the renderer knows when to draw again.
  std::uint64_t Version() const { return version_; }

  // Settings; a value that is not finite, or out of its range, is refused with a warning.
  float Duration() const { return fields.duration; }
  void Duration(float seconds);  // above 0
  bool Looping() const { return fields.looping; }
  void Looping(bool value) { fields.looping = value; }
  // Whether the system plays by itself whenever it is enabled.
  bool PlayOnAwake() const { return fields.playOnAwake; }
  void PlayOnAwake(bool value) { fields.playOnAwake = value; }
  float StartLifetime() const { return fields.startLifetime; }
  void StartLifetime(float seconds);  // above 0
  float StartSpeed() const { return fields.startSpeed; }
  void StartSpeed(float unitsPerSecond);
  // The side of a particle's square in world units.
  float StartSize() const { return fields.startSize; }
  void StartSize(float size);  // 0 or above
  Color StartColor() const { return fields.startColor; }
  void StartColor(Color color) { fields.startColor = color; }
  Color EndColor() const { return fields.endColor; }
  void EndColor(Color color) { fields.endColor = color; }
  float GravityModifier() const { return fields.gravityModifier; }
  void GravityModifier(float factor);
  float EmissionRate() const { return fields.emissionRate; }
  void EmissionRate(float particlesPerSecond);  // 0 or above
  int BurstCount() const { return fields.burstCount; }
  void BurstCount(int count);  // 0 or above
  int MaxParticles() const { return fields.maxParticles; }
  void MaxParticles(int count);  // 0 or above
  float ShapeAngle() const { return fields.shapeAngle; }
  void ShapeAngle(float degrees);  // 0 to 180
  float ShapeRadius() const { return fields.shapeRadius; }
  void ShapeRadius(float radius);  // 0 or above
  // The picture of every particle; without one a soft white disc.
  const std::shared_ptr<engine::Sprite>& Sprite() const { return fields.sprite; }
  void Sprite(std::shared_ptr<engine::Sprite> sprite) { fields.sprite = std::move(sprite); }
  std::uint32_t RandomSeed() const { return fields.randomSeed; }
  // Restarts the random draws from a seed.
  void RandomSeed(std::uint32_t seed);

  struct Fields {
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float gravityModifier = 0;
    float emissionRate = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    float shapeAngle = 25;
    float shapeRadius = 1;
    std::shared_ptr<engine::Sprite> sprite;
    std::uint32_t randomSeed = 1;
  };
  ENGINE_COPY_FIELDS(ParticleSystem, fields)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // Advances the particles and the emission by dt seconds.
  void Simulate(float dt);
  void EmitOne();
  // A uniform draw from [0, 1).
  float Random();
  bool Accept(const char* setting, float value, bool valid) const;

  Fields fields;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  float cycleTime_ = 0;
  float emissionDebt_ = 0;
  std::uint64_t random_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace engine
