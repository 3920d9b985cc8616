#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render3d/SceneRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;

}  // namespace

bool ParticleSystem::Accept(const char* setting, float value, bool valid) const {
  if (std::isfinite(value) && valid) return true;
  Log::Warning("Particle system \"{}\" refused the {} {}.", Name(), setting, value);
  return false;
}

void ParticleSystem::Duration(float seconds) {
  if (Accept("duration", seconds, seconds > 0)) fields.duration = seconds;
}

void ParticleSystem::StartLifetime(float seconds) {
  if (Accept("start lifetime", seconds, seconds > 0)) fields.startLifetime = seconds;
}

void ParticleSystem::StartSpeed(float unitsPerSecond) {
  if (Accept("start speed", unitsPerSecond, true)) fields.startSpeed = unitsPerSecond;
}

void ParticleSystem::StartSize(float size) {
  if (Accept("start size", size, size >= 0)) fields.startSize = size;
}

void ParticleSystem::GravityModifier(float factor) {
  if (Accept("gravity modifier", factor, true)) fields.gravityModifier = factor;
}

void ParticleSystem::EmissionRate(float particlesPerSecond) {
  if (Accept("emission rate", particlesPerSecond, particlesPerSecond >= 0)) fields.emissionRate = particlesPerSecond;
}

void ParticleSystem::BurstCount(int count) {
  if (Accept("burst count", static_cast<float>(count), count >= 0)) fields.burstCount = count;
}

void ParticleSystem::MaxParticles(int count) {
  if (Accept("particle limit", static_cast<float>(count), count >= 0)) fields.maxParticles = count;
}

void ParticleSystem::ShapeAngle(float degrees) {
  if (Accept("shape angle", degrees, degrees >= 0 && degrees <= 180)) fields.shapeAngle = degrees;
}

void ParticleSystem::ShapeRadius(float radius) {
  if (Accept("shape radius", radius, radius >= 0)) fields.shapeRadius = radius;
}

void ParticleSystem::RandomSeed(std::uint32_t seed) {
  fields.randomSeed = seed;
  random_ = seed;
}

void ParticleSystem::Play() {
  if (emitting_) return;
  playing_ = emitting_ = burstDue_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = burstDue_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  if (particles_.empty()) return;
  particles_.clear();
  ++version_;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < fields.maxParticles; ++i) EmitOne();
  if (count > 0) ++version_;
}

float ParticleSystem::Random() {
  // SplitMix64: small, fast, and the same on every platform, so a seed repeats a run.
  std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::EmitOne() {
  const Transform& t = GetTransform();
  Quaternion rotation = t.Rotation();
  // A point of the disc (uniform over its area) and a direction of the cone (uniform over its
  // solid angle), both around the local forward axis.
  float r = fields.shapeRadius * std::sqrt(Random()), around = 2 * Mathf::PI * Random();
  Vector3 offset{r * std::cos(around), r * std::sin(around), 0};
  float cosMax = std::cos(fields.shapeAngle * Mathf::Deg2Rad);
  float cosTheta = 1 - Random() * (1 - cosMax), sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  float phi = 2 * Mathf::PI * Random();
  Vector3 direction{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  Particle p;
  p.position = t.Position() + rotation * offset;
  p.velocity = rotation * direction * fields.startSpeed;
  p.lifetime = fields.startLifetime;
  p.size = fields.startSize;
  p.color = fields.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  bool changed = !particles_.empty();
  float fall = kGravity * fields.gravityModifier * dt;
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    p.velocity.y += fall;
    p.position += p.velocity * dt;
    p.color = Color::Lerp(fields.startColor, fields.endColor, p.age / p.lifetime);
    return false;
  });
  if (emitting_) {
    if (burstDue_) {
      burstDue_ = false;
      Emit(fields.burstCount);
    }
    // Only the part of the step inside the cycle emits.
    float inCycle = std::min(dt, fields.duration - cycleTime_);
    cycleTime_ += dt;
    emissionDebt_ += fields.emissionRate * std::max(inCycle, 0.0f);
    // The debt is bounded by what the limit lets out, so a long stall does not store up a flood.
    emissionDebt_ = std::min(emissionDebt_, static_cast<float>(fields.maxParticles));
    // A thousandth of a particle is forgiven, so that a rate that fits the frame time evenly emits
    // evenly although the frame times do not add up exactly in floats.
    int due = static_cast<int>(emissionDebt_ + 1e-3f);
    emissionDebt_ = std::max(0.0f, emissionDebt_ - static_cast<float>(due));
    Emit(due);
    if (cycleTime_ >= fields.duration) {
      if (fields.looping) {
        cycleTime_ = std::fmod(cycleTime_, fields.duration);
        burstDue_ = true;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  if (changed) ++version_;
}

void ParticleSystem::OnCreate() { random_ = fields.randomSeed; }

void ParticleSystem::OnEnable() {
  SceneRenderer::Get().Add(*this);
  if (fields.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
  SceneRenderer::Get().Remove(*this);
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

}  // namespace engine
