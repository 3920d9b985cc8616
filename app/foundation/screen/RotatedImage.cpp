/*
 * Finds the enclosing canvas at creation and reads its size once at start-up; later canvas changes
 * are not followed.
 */
#include "app/foundation/screen/RotatedImage.h"

#include "app/foundation/screen/CanvasLookup.h"
#include "engine/core/Log.h"

namespace quor {

void RotatedImage::OnCreate() {
  canvasTransform = NearestParentCanvasRect(*this);
  myTransform = GetRectTransform();
  if (!canvasTransform || !myTransform)
    engine::Log::Error("RotatedImage on {} needs a rect transform inside a canvas.", GetSceneObject().Name());
}

void RotatedImage::OnStart() {
  if (!canvasTransform || !myTransform) return;
  engine::Rect canvas = canvasTransform->GetRect();
  // A 1080 by 1920 canvas gives {1920, 1080}, which the quarter turn shows as 1080 by 1920.
  myTransform->SizeDelta({canvas.height, canvas.width});
}

}  // namespace quor
