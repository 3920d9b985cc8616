/*
 * Turns each visible slot of a posed skeleton into one quad. The slot's bone carries the
 * attachment's corners into skeleton space, then a ScreenMapping carries them to screen pixels.
 */
#include "engine/render/SkeletonDrawer.h"

#include <array>

#include "engine/animation/Skeleton.h"
#include "engine/graphics/Texture.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

void SkeletonDrawer::Draw(DrawContext& context, const Skeleton& skeleton, const Matrix4x4& skeletonToWorld,
                          Color tint) {
  const SkeletonData& data = skeleton.Data();
  ScreenMapping toScreen(skeletonToWorld);
  Color whole = tint * skeleton.Color();
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const Slot& slot = skeleton.Slots()[i];
    // A negative index means no attachment; it has to be ruled out before the cast to size_t
    // below, which would turn -1 into a huge index.
    if (slot.attachment < 0) continue;
    const SlotData& slotData = data.slots[i];
    const RegionAttachment& a = slotData.attachments[static_cast<size_t>(slot.attachment)];
    Color color = whole * slot.color * a.color;
    if (color.a <= 0) continue;
    // Only a destroyed texture skips the slot; a null one goes on to the plain fill.
    if (a.texture && a.texture->IsDestroyed()) continue;
    const Bone& bone = skeleton.Bones()[static_cast<size_t>(slotData.bone)];
    std::array<Vector2, 4> corners;
    auto local = a.Corners();
    for (size_t c = 0; c < 4; ++c) corners[c] = toScreen(bone.ToSkeleton(local[c][0], local[c][1]));
    if (a.texture) {
      context.DrawTexturedQuad(corners, *a.texture, {0, 0, 1, 1}, color);
    } else {
      context.FillQuad(corners, color);
    }
  }
}

}  // namespace engine
