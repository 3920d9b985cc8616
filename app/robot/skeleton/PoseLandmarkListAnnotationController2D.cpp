/*
 * Passes mirroring, rotation and landmark lists on to the skeleton annotation. However many lists
 * DrawLater receives before a late update, that update draws once, with the last one.
 */
#include "app/robot/skeleton/PoseLandmarkListAnnotationController2D.h"

namespace quor {

void PoseLandmarkListAnnotationController2D::isMirrored(bool value) {
  isMirrored_ = value;
  if (auto* a = fields.annotation.Get()) a->isMirrored(value);
}

void PoseLandmarkListAnnotationController2D::rotationAngle(int value) {
  rotationAngle_ = value;
  if (auto* a = fields.annotation.Get()) a->rotationAngle(value);
}

void PoseLandmarkListAnnotationController2D::DrawLater(std::shared_ptr<const platform::NormalizedLandmarkList> target) {
  // Checked before the move below, while the old target is still there to compare. Two nulls leave
  // the flag as it was, so a pending draw is not cancelled.
  if (target || currentTarget_) isStale_ = true;
  currentTarget_ = std::move(target);
}

void PoseLandmarkListAnnotationController2D::DrawNow(std::shared_ptr<const platform::NormalizedLandmarkList> target) {
  currentTarget_ = std::move(target);
  SyncNow();
}

void PoseLandmarkListAnnotationController2D::SyncNow() {
  isStale_ = false;
  if (auto* a = fields.annotation.Get()) a->Draw(currentTarget_.get(), kMask, fields.visualizeZ);
}

void PoseLandmarkListAnnotationController2D::OnLateUpdate() {
  if (isStale_) SyncNow();
}

}  // namespace quor
