#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of an AnimationCurve: at `time` the curve passes through `value`, arriving with slope
// `inTangent` and leaving with slope `outTangent` (value units per time unit). An infinite tangent
// on either side of a segment holds the segment at its first key's value (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve, evaluated by cubic Hermite interpolation between neighbouring keys. Keys are
// kept in time order. Before the first key the curve holds the first key's value, after the last
// key the last key's value, so it is defined for every input; an empty curve is 0 everywhere.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // A curve through these keys; they are put in time order (keys of equal time keep their order,
  // and the later one decides from that time on). Keys whose time is NaN are left out.
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-shaped move between the two points with flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A flat line at `value` between the two times.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The curve's value at `time`; a NaN time gives the first key's value.
  float Evaluate(float time) const;

  // Inserts a key at its place in time order and returns its index; a key at a time that already
  // holds one is refused and -1 returned.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
