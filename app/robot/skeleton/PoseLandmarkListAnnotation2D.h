#pragma once

#include <array>
#include <utility>

#include "app/robot/skeleton/BodyParts.h"
#include "app/robot/skeleton/ConnectionListAnnotation2D.h"
#include "app/robot/skeleton/PointListAnnotation2D.h"

namespace quor {

// The whole skeleton over the camera picture: 33 landmark points and the 35 bones between them,
// left and right points in their own colours. Its two lists are children of its object.
class PoseLandmarkListAnnotation2D : public HierarchicalAnnotation {
 public:
  // NOLINTBEGIN(readability-identifier-naming): the system's _Names, which C++ reserves, lose the
  // leading underscore and gain a trailing one.
  static constexpr int LandmarkCount_ = 33;
  static constexpr std::array<int, 16> LeftLandmarks_ = {1, 2, 3, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31};
  static constexpr std::array<int, 16> RightLandmarks_ = {4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
  static constexpr std::array<std::pair<int, int>, 35> Connections_ = {{
      {0, 1},   {1, 2},   {2, 3},   {3, 7},   {0, 4},   {4, 5},   {5, 6},   {6, 8},   {9, 10},
      {11, 13}, {13, 15}, {15, 17}, {15, 19}, {15, 21}, {17, 19}, {12, 14}, {14, 16}, {16, 18},
      {16, 20}, {16, 22}, {18, 20}, {11, 12}, {12, 24}, {24, 23}, {23, 11}, {23, 25}, {25, 27},
      {27, 29}, {27, 31}, {29, 31}, {24, 26}, {26, 28}, {28, 30}, {28, 32}, {30, 32},
  }};
  // NOLINTEND(readability-identifier-naming)

  struct Fields {
    engine::Ref<PointListAnnotation2D> landmarkListAnnotation;
    engine::Ref<ConnectionListAnnotation2D> connectionListAnnotation;
    engine::Color leftLandmarkColor{0, 1, 0, 1};
    engine::Color rightLandmarkColor{0, 1, 0, 1};
  };
  Fields fields;

  // Makes the skeleton's object under `parent`, stretched over it, with its point and bone lists.
  static PoseLandmarkListAnnotation2D& Create(engine::Transform& parent);

  using HierarchicalAnnotation::isMirrored;
  using HierarchicalAnnotation::rotationAngle;
  void isMirrored(bool value) override;
  void rotationAngle(int value) override;
  // Point i, or null.
  PointAnnotation2D* operator[](int i) const;

  // Store the value and apply it at once.
  void SetLeftLandmarkColor(engine::Color color);
  void SetRightLandmarkColor(engine::Color color);
  void SetLandmarkSize(engine::Vector2 size);
  void SetConnectionColor(engine::Color color);
  void SetConnectionWidth(float width);

  // Shows the list (hides the skeleton when there is none): every point drawn, the mask applied,
  // the bones redrawn between the shown points.
  void Draw(const platform::NormalizedLandmarkList* target, BodyParts mask, bool visualizeZ = false);
  // Without a mask: the torso, both arms and the lower body.
  void Draw(const platform::NormalizedLandmarkList* target, bool visualizeZ = false) {
    Draw(target, BodyParts::Torso | BodyParts::LeftArm | BodyParts::RightArm | BodyParts::LowerBody, visualizeZ);
  }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Set-up: the 33 points, their colours and the 35 bones; the skeleton stays hidden until a list
  // is drawn.
  void OnStart() override;

 private:
  void SetUp();
  void ApplyMask(BodyParts mask);
  void ColourPoints();

  bool setUp_ = false;
};

}  // namespace quor
