#include "platform/pose/PoseGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Exceptions.h"

namespace platform {

namespace {

struct Point {
  float x, y, z;
};

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Body measures in metres, around the hips' centre (y downward).
constexpr float kHipHalfWidth = 0.13f;
constexpr float kShoulderHalfWidth = 0.18f;
constexpr float kShoulderHeight = -0.5f;
constexpr float kUpperArm = 0.3f;
constexpr float kForearm = 0.28f;
constexpr float kHand = 0.08f;
// Where the hips' centre sits in the image.
constexpr float kImageCentreX = 0.5f;
constexpr float kImageCentreY = 0.55f;

// The head, hips and legs of a person facing the camera, by landmark index; the arms are computed.
constexpr std::array<Point, kPoseLandmarkCount> kRestBody = {{
    {0, -0.62f, -0.08f},                        // 0 nose
    {0.015f, -0.66f, -0.07f},                   // 1 left eye inner
    {0.03f, -0.66f, -0.07f},                    // 2 left eye
    {0.045f, -0.66f, -0.065f},                  // 3 left eye outer
    {-0.015f, -0.66f, -0.07f},                  // 4 right eye inner
    {-0.03f, -0.66f, -0.07f},                   // 5 right eye
    {-0.045f, -0.66f, -0.065f},                 // 6 right eye outer
    {0.075f, -0.64f, 0},                        // 7 left ear
    {-0.075f, -0.64f, 0},                       // 8 right ear
    {0.025f, -0.58f, -0.07f},                   // 9 mouth left
    {-0.025f, -0.58f, -0.07f},                  // 10 mouth right
    {kShoulderHalfWidth, kShoulderHeight, 0},   // 11 left shoulder
    {-kShoulderHalfWidth, kShoulderHeight, 0},  // 12 right shoulder
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},                       // 13-22 arms and hands
    {kHipHalfWidth, 0, 0},    // 23 left hip
    {-kHipHalfWidth, 0, 0},   // 24 right hip
    {0.12f, 0.45f, 0},        // 25 left knee
    {-0.12f, 0.45f, 0},       // 26 right knee
    {0.12f, 0.88f, 0.02f},    // 27 left ankle
    {-0.12f, 0.88f, 0.02f},   // 28 right ankle
    {0.12f, 0.92f, 0.06f},    // 29 left heel
    {-0.12f, 0.92f, 0.06f},   // 30 right heel
    {0.13f, 0.93f, -0.08f},   // 31 left foot index
    {-0.13f, 0.93f, -0.08f},  // 32 right foot index
}};

// The direction from wrist to shoulder of an arm with this yaw and pitch (degrees).
Point ArmDirection(float yaw, float pitch) {
  const float p = pitch * kDegrees, y = yaw * kDegrees;
  return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

Point Along(const Point& from, const Point& d, float length) {
  return {from.x - d.x * length, from.y - d.y * length, from.z - d.z * length};
}

// Places elbow, wrist and the three hand points of one arm.
void PlaceArm(std::array<Point, kPoseLandmarkCount>& body, int shoulder, int elbow, int wrist, std::array<int, 3> hand,
              float yaw, float pitch) {
  const Point d = ArmDirection(yaw, pitch);
  body[static_cast<size_t>(elbow)] = Along(body[static_cast<size_t>(shoulder)], d, kUpperArm);
  const Point w = Along(body[static_cast<size_t>(shoulder)], d, kUpperArm + kForearm);
  body[static_cast<size_t>(wrist)] = w;
  // Pinky, index and thumb spread a little around the line of the arm.
  const std::array<float, 3> spread = {-0.02f, 0.02f, 0.0f};
  const std::array<float, 3> reach = {kHand, kHand, kHand * 0.6f};
  for (size_t i = 0; i < 3; ++i) {
    Point p = Along(w, d, reach[i]);
    p.z += spread[i];
    body[static_cast<size_t>(hand[i])] = p;
  }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

PoseKeyframe At(double time, float armYaw, float armPitch, float bodyYaw = 0, float hipWidth = 0.1f) {
  PoseKeyframe k;
  k.time = time;
  k.rightArmYaw = armYaw;
  k.leftArmYaw = -armYaw;
  k.rightArmPitch = k.leftArmPitch = armPitch;
  k.bodyYaw = bodyYaw;
  k.hipWidth = hipWidth;
  return k;
}

}  // namespace

std::vector<std::string> PoseGenerator::ScriptNames() { return {"tpose", "turn", "step", "away"}; }

std::vector<PoseKeyframe> PoseGenerator::Script(std::string_view name) {
  if (name == "tpose") return {At(0, 0, 90), At(1, 0, 90), At(1.5, 90, 0), At(4.5, 90, 0), At(5, 0, 90)};
  if (name == "turn") return {At(0, 0, 90), At(1, 0, 90), At(1.5, 0, 90, 120), At(3, 0, 90, 120)};
  if (name == "step") return {At(0, 0, 90), At(1, 0, 90), At(1.3, 0, 90, 0, 0.14f)};
  if (name == "away") return {At(0, 0, 90), At(1, 0, 90), At(2, 0, 90, 180)};
  throw engine::ArgumentException("Unknown pose script \"" + std::string(name) + "\".");
}

PoseGenerator::PoseGenerator(std::vector<PoseKeyframe> keyframes, float aspect)
    : keyframes_(std::move(keyframes)), aspect_(aspect) {
  if (keyframes_.empty()) throw engine::ArgumentException("A pose generator needs at least one keyframe.");
  for (size_t i = 1; i < keyframes_.size(); ++i)
    if (!(keyframes_[i].time > keyframes_[i - 1].time))
      throw engine::ArgumentException("The keyframes of a pose generator must be in ascending time.");
  if (!(aspect_ > 0) || !std::isfinite(aspect_))
    throw engine::ArgumentException("A pose generator needs a positive image aspect.");
}

PoseKeyframe PoseGenerator::PoseAt(double seconds) const {
  if (seconds <= keyframes_.front().time) return keyframes_.front();
  if (seconds >= keyframes_.back().time) return keyframes_.back();
  auto next = std::upper_bound(keyframes_.begin(), keyframes_.end(), seconds,
                               [](double t, const PoseKeyframe& k) { return t < k.time; });
  const PoseKeyframe& b = *next;
  const PoseKeyframe& a = *(next - 1);
  const float t = static_cast<float>((seconds - a.time) / (b.time - a.time));
  PoseKeyframe k;
  k.time = seconds;
  k.leftArmYaw = Lerp(a.leftArmYaw, b.leftArmYaw, t);
  k.leftArmPitch = Lerp(a.leftArmPitch, b.leftArmPitch, t);
  k.rightArmYaw = Lerp(a.rightArmYaw, b.rightArmYaw, t);
  k.rightArmPitch = Lerp(a.rightArmPitch, b.rightArmPitch, t);
  k.bodyYaw = Lerp(a.bodyYaw, b.bodyYaw, t);
  k.hipWidth = Lerp(a.hipWidth, b.hipWidth, t);
  k.present = a.present;
  return k;
}

PoseResult PoseGenerator::Landmarks(const PoseKeyframe& pose) const {
  PoseResult result;
  if (!pose.present) return result;
  std::array<Point, kPoseLandmarkCount> body = kRestBody;
  PlaceArm(body, 11, 13, 15, {17, 19, 21}, pose.leftArmYaw, pose.leftArmPitch);
  PlaceArm(body, 12, 14, 16, {18, 20, 22}, pose.rightArmYaw, pose.rightArmPitch);

  // The body turn about the vertical through the hips: (0, 0, 1) turns to (sin, 0, cos), so the
  // turn adds to every yaw measured with atan2(x, z).
  const float c = std::cos(pose.bodyYaw * kDegrees), s = std::sin(pose.bodyYaw * kDegrees);
  const float scale = pose.hipWidth / (2 * kHipHalfWidth);
  auto world = std::make_shared<LandmarkList>();
  auto image = std::make_shared<NormalizedLandmarkList>();
  world->reserve(kPoseLandmarkCount);
  image->reserve(kPoseLandmarkCount);
  for (const Point& p : body) {
    const Point r{p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    world->push_back({r.x, r.y, r.z});
    // A plain projection: the person's distance only scales the picture; y is stretched by the
    // image's aspect so that a body keeps its proportions in pixels.
    image->push_back({kImageCentreX + scale * r.x, kImageCentreY + scale * aspect_ * r.y, scale * r.z});
  }
  result.landmarks = std::move(image);
  result.worldLandmarks = std::move(world);
  return result;
}

PoseResult PoseGenerator::ResultAt(std::int64_t runTimeUs) const {
  return Landmarks(PoseAt(static_cast<double>(runTimeUs) / 1e6));
}

}  // namespace platform
