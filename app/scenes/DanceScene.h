#pragma once

#include "app/dance/DanceManagerV2.h"
#include "app/dance/VideoMerger.h"
#include "engine/scene/SceneList.h"

namespace quor {

// The editing chain with its nine command templates (run-at-start off), each on a child object.
VideoMerger& BuildVideoMerger();
// The dance catalogue shipped in assets/dance: filters, backgrounds, stickers, text styles, music.
void FillDanceCatalogue(DanceManagerV2::Fields& fields);
// The dance scene: its manager, chain, popup, tutorial, a screen per step and the Next, Back and
// info buttons.
void BuildDanceScene(const engine::Scene& scene);

}  // namespace quor
