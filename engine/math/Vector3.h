/*
 * Three floats with the arithmetic for positions, directions and per-axis scales. Operations
 * return new values, except the compound assignments, which change the object. Normalized,
 * Distance and MoveTowards rely on Magnitude, while Angle works from squared lengths.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // A Vector2 converts implicitly with z = 0. The way back is explicit because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening like the platform's own

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 XY() const { return {x, y}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Enough for comparing lengths, without the square root; compare it with a squared limit.
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    // A vector no longer than 1e-5 gives zero instead of dividing by almost nothing, so callers
    // cannot count on a unit result.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // Swapping the arguments flips the sign: Cross(Right(), Up()) is Forward(), and Cross(Up(),
    // Right()) is Back().
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // Values of t outside [0, 1] return an end; LerpUnclamped extrapolates instead.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return LerpUnclamped(a, b, t);
  }
  // The unsigned angle in degrees between two vectors.
  static float Angle(Vector3 a, Vector3 b) {
    // One square root of the product replaces two separate lengths.
    float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // With a zero vector there is no angle to measure, and 0 is returned before the division.
    if (d < 1e-15f) return 0;
    float c = Dot(a, b) / d;
    // Rounding can put the cosine of parallel vectors just beyond 1, which acos would turn into
    // NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29578f;
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // The test for m == 0 matters when maxDelta is negative: it avoids dividing by zero at the
    // target. Elsewhere a negative maxDelta moves away from it.
    if (m <= maxDelta || m == 0) return target;
    // d / m is the unit direction: from the origin towards (10, 0, 0) with maxDelta 3, the result
    // is (3, 0, 0).
    return current + d / m * maxDelta;
  }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // Components are compared exactly, so computed vectors that differ by rounding are unequal.
  constexpr bool operator==(const Vector3&) const = default;
};

// Allows the scale to stand on the left, as in 2.0f * v.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
