/*
 * Builds and draws the whole skeleton from a point list and a bone list. SetUp runs once, from
 * OnStart or the first Draw, whichever comes first with both lists assigned; it makes the points,
 * colours the two sides and joins the bones to the points. After that each Draw places the points,
 * hides those the mask leaves out and lets the bones follow. Settings for mirroring, rotation,
 * size and bone style are handed on to the lists.
 */
#include "app/robot/skeleton/PoseLandmarkListAnnotation2D.h"

#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace quor {

namespace {

engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent) {
  return engine::CreateRect(name, &parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
}

}  // namespace

PoseLandmarkListAnnotation2D& PoseLandmarkListAnnotation2D::Create(engine::Transform& parent) {
  engine::RectTransform& root = Stretched("Pose Landmark List Annotation", parent);
  auto& points = Stretched("Point List Annotation", root).GetSceneObject().AddComponent<PointListAnnotation2D>();
  auto& bones =
      Stretched("Connection List Annotation", root).GetSceneObject().AddComponent<ConnectionListAnnotation2D>();
  // Added last, so that both lists exist when the initializer stores its references to them.
  return root.GetSceneObject().AddComponent<PoseLandmarkListAnnotation2D>([&](PoseLandmarkListAnnotation2D& a) {
    a.fields.landmarkListAnnotation = &points;
    a.fields.connectionListAnnotation = &bones;
  });
}

void PoseLandmarkListAnnotation2D::OnStart() { SetUp(); }

void PoseLandmarkListAnnotation2D::SetUp() {
  if (setUp_) return;
  PointListAnnotation2D* points = fields.landmarkListAnnotation.Get();
  ConnectionListAnnotation2D* bones = fields.connectionListAnnotation.Get();
  // Leaves setUp_ false, so a later Draw tries again once both lists are assigned.
  if (!points || !bones) return;
  setUp_ = true;
  // The points must exist first: ColourPoints returns early with fewer than LandmarkCount_ of
  // them, and a bone joined to a missing point would stay hidden.
  points->Fill(LandmarkCount_);
  ColourPoints();
  std::vector<Connection> connections;
  connections.reserve(Connections_.size());
  for (const auto& [a, b] : Connections_) connections.push_back({(*points)[a], (*points)[b]});
  // The bones keep references to their points, so later frames need only Redraw.
  bones->Draw(connections);
  // Nothing is tracked yet: no stray skeleton at the rectangle's corner.
  SetActive(false);
}

void PoseLandmarkListAnnotation2D::ColourPoints() {
  PointListAnnotation2D* points = fields.landmarkListAnnotation.Get();
  // Before the points are made, the new colours just stay in the fields, and SetUp applies them
  // later.
  if (!points || points->count() < LandmarkCount_) return;
  for (int i : LeftLandmarks_) (*points)[i]->SetColor(fields.leftLandmarkColor);
  for (int i : RightLandmarks_) (*points)[i]->SetColor(fields.rightLandmarkColor);
}

void PoseLandmarkListAnnotation2D::isMirrored(bool value) {
  HierarchicalAnnotation::isMirrored(value);
  // Each list also passes the value to its children, and gives it to those it makes later.
  if (auto* p = fields.landmarkListAnnotation.Get()) p->isMirrored(value);
  if (auto* c = fields.connectionListAnnotation.Get()) c->isMirrored(value);
}

void PoseLandmarkListAnnotation2D::rotationAngle(int value) {
  HierarchicalAnnotation::rotationAngle(value);
  if (auto* p = fields.landmarkListAnnotation.Get()) p->rotationAngle(value);
  if (auto* c = fields.connectionListAnnotation.Get()) c->rotationAngle(value);
}

PointAnnotation2D* PoseLandmarkListAnnotation2D::operator[](int i) const {
  auto* points = fields.landmarkListAnnotation.Get();
  return points ? (*points)[i] : nullptr;
}

void PoseLandmarkListAnnotation2D::SetLeftLandmarkColor(engine::Color color) {
  fields.leftLandmarkColor = color;
  ColourPoints();
}

void PoseLandmarkListAnnotation2D::SetRightLandmarkColor(engine::Color color) {
  fields.rightLandmarkColor = color;
  ColourPoints();
}

void PoseLandmarkListAnnotation2D::SetLandmarkSize(engine::Vector2 size) {
  if (auto* p = fields.landmarkListAnnotation.Get()) p->SetSize(size);
}

void PoseLandmarkListAnnotation2D::SetConnectionColor(engine::Color color) {
  if (auto* c = fields.connectionListAnnotation.Get()) c->SetColor(color);
}

void PoseLandmarkListAnnotation2D::SetConnectionWidth(float width) {
  if (auto* c = fields.connectionListAnnotation.Get()) c->SetLineWidth(width);
}

// Only hides points, relying on the point list's Draw to have shown them again beforehand.
// Landmarks 11, 12, 23 and 24 are in no group here, so they stay shown whatever the mask.
void PoseLandmarkListAnnotation2D::ApplyMask(BodyParts mask) {
  if (mask == BodyParts::All) return;
  auto hide = [this](std::initializer_list<int> indices) {
    for (int i : indices)
      if (auto* p = (*this)[i]) p->SetActive(false);
  };
  // NoFace wins over Face: mask 125 contains both and still hides landmarks 0 to 10.
  if (!HasAll(mask, BodyParts::Face) || HasAll(mask, BodyParts::NoFace)) hide({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  if (!HasAll(mask, BodyParts::LeftArm)) hide({15, 13});
  if (!HasAll(mask, BodyParts::LeftHand)) hide({17, 19, 21});
  if (!HasAll(mask, BodyParts::RightArm)) hide({16, 14});
  if (!HasAll(mask, BodyParts::RightHand)) hide({18, 20, 22});
  if (!HasAll(mask, BodyParts::LowerBody)) hide({25, 26, 27, 28, 29, 30, 31, 32});
}

void PoseLandmarkListAnnotation2D::Draw(const platform::NormalizedLandmarkList* target, BodyParts mask,
                                        bool visualizeZ) {
  // Draw may run before OnStart. Setting up here makes the later OnStart call return at once, so
  // it does not hide the skeleton just drawn.
  SetUp();
  if (!ActivateFor(target)) return;
  // The order matters: drawing reactivates points that the last mask hid, the mask then hides its
  // own, and the bones come last because Redraw checks which points are active.
  if (auto* points = fields.landmarkListAnnotation.Get()) points->Draw(target, visualizeZ);
  ApplyMask(mask);
  if (auto* bones = fields.connectionListAnnotation.Get()) bones->Redraw();
}

void PoseLandmarkListAnnotation2D::CopyEditorFields(const engine::Component& source) {
  HierarchicalAnnotation::CopyEditorFields(source);
  fields = static_cast<const PoseLandmarkListAnnotation2D&>(source).fields;
}

}  // namespace quor
