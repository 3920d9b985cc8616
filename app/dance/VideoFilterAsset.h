#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/ui/Material.h"

namespace quor {

// An item of the dance catalogue: a colour filter, background, sticker, text style, face filter or
// music track, looked up by its id.
class VideoFilterAsset {
 public:
  virtual ~VideoFilterAsset() = default;

  std::string Id;                              // the key take records keep
  std::string Name;                            // localization key of the label
  std::string Thumbnail;                       // image shown in the editor's lists, below the assets
  std::shared_ptr<engine::Material> Material;  // the editor's live preview
  std::string FfmpegFilter;                    // expression for one video
  std::string FfmpegCombinedFilter;            // expression inside the combined graph ("[0:v]" to "[out]")
  std::string AssetFilePath;                   // the item's file, relative to the read-only assets

  // The read-only assets folder joined with AssetFilePath; "" when that is blank.
  std::string GetFullAssetPath() const;
};

// A music track: the whole track played while filming and a short snippet for the list's preview.
class AudioClipAsset : public VideoFilterAsset {
 public:
  std::shared_ptr<engine::AudioClip> audioClip;
  std::shared_ptr<engine::AudioClip> audioClipSnippet;
};

// A text style of the overlays.
class TextFilterAsset : public VideoFilterAsset {
 public:
  std::string font;  // font file below the assets
  engine::Color color{1, 1, 1, 1};
};

// A face decoration; listed, but nothing reads its two fields.
class FaceFilterAsset : public VideoFilterAsset {
 public:
  std::shared_ptr<engine::Material> faceMaterial;
  std::string objectTemplate;
};

}  // namespace quor
