/*
 * Assembles the dance screen in code, with no scene data behind it. The popup, the tutorial and
 * the video merger come first, because the manager takes references to them; the step screens and
 * the three buttons come after, because they need the manager. A press goes from a button straight
 * to a manager method, and DanceStepScreens gets the manager together with the list of screens.
 * The helpers at the top turn short argument lists into ffmpeg command templates, catalogue items
 * and button boxes.
 */
#include "app/scenes/DanceScene.h"

#include <array>
#include <string>

#include "app/dance/DanceStepScreens.h"
#include "app/dance/TutorialManager.h"
#include "app/dance/VideoMergerTemplates.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/scenes/UiParts.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quor {

namespace {

using Reelmill::FfmpegCommand;
using T = VideoMergerTemplates;

// The command must not run by itself, since it is only a template for the merger. The encoding
// options are appended directly after the line with no separator, so any space between them has to
// come from the two constants.
engine::Ref<FfmpegCommand> Template(engine::Transform& parent, const char* name, const char* line) {
  auto& object = engine::CurrentWorld().CreateObject(name, &parent);
  return &object.AddComponent<FfmpegCommand>([line](FfmpegCommand& c) {
    c.fields.ExecuteOnStart = false;
    c.fields.Options = std::string(line) + T::kEncode;
  });
}

// A colour filter whose preview material holds the same matrix as its ffmpeg expression.
std::shared_ptr<VideoFilterAsset> ColourFilter(const char* id, const char* name, std::array<float, 9> m) {
  auto item = std::make_shared<VideoFilterAsset>();
  item->Id = id;
  item->Name = name;
  item->Thumbnail = std::string("dance/thumbnails/") + id + ".png";
  item->Material = std::make_shared<engine::Material>(std::string("Filter ") + id);
  // Row by row: the first letter is the output channel, the second the input channel. The second
  // number of the sepia matrix, 0.769, is therefore "rg", the share of green that goes into red.
  static const char* keys[] = {"rr", "rg", "rb", "gr", "gg", "gb", "br", "bg", "bb"};
  std::string mixer = "colorchannelmixer=";
  for (std::size_t i = 0; i < 9; ++i) {
    item->Material->SetFloat(keys[i], m[i]);
    // Every pair but the first gets a colon in front, so sepia starts as
    // "colorchannelmixer=rr=0.393:rg=0.769".
    mixer += fmt::format("{}{}={}", i == 0 ? "" : ":", keys[i], m[i]);
  }
  item->FfmpegFilter = mixer;
  // The same filter written for a filter graph: it reads the first input's video and names its
  // result "out".
  item->FfmpegCombinedFilter = "[0:v]" + mixer + "[out]";
  return item;
}

// An item whose file is also its thumbnail, so one path fills both fields. The type is a video
// filter asset unless the caller asks for another, as the music tracks do.
template <class Item = VideoFilterAsset>
std::shared_ptr<Item> FileItem(const char* id, const char* name, std::string file) {
  auto item = std::make_shared<Item>();
  item->Id = id;
  item->Name = name;
  // Has to be copied before the next line moves the string away.
  item->Thumbnail = file;
  item->AssetFilePath = std::move(file);
  return item;
}

std::shared_ptr<TextFilterAsset> TextStyle(const char* id, const char* name, const char* font, engine::Color color) {
  auto item = std::make_shared<TextFilterAsset>();
  item->Id = id;
  item->Name = name;
  item->font = font;
  item->color = color;
  return item;
}

// Makes only the look of a button, a coloured box with a label; the caller adds the component that
// reacts to clicks. The anchors are set again to narrow the band to the given share of the width:
// 0.05 to 0.32 is about 54 to 346 on a canvas 1080 wide.
engine::SceneObject& Button(const char* name, engine::Transform& canvas, float left, float right, const char* text) {
  auto& object = ui::Band(name, canvas, 0.04f, 0.12f, 0);
  auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
  rect.AnchorMin({left, 0.04f});
  rect.AnchorMax({right, 0.12f});
  object.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.2f, 0.45f, 0.95f, 1}); });
  ui::Label(ui::Band("Label", object.GetTransform(), 0, 1, 0), text, 56, {1, 1, 1, 1});
  return object;
}

}  // namespace

// The templates are made before the merger and gathered in a local set of fields, so the merger
// receives all its references in one assignment.
VideoMerger& BuildVideoMerger() {
  auto& object = engine::CreateObject("Video merger");
  auto& templates = engine::CurrentWorld().CreateObject("Templates", &object.GetTransform()).GetTransform();
  VideoMerger::Fields f;
  f.joinCommand = Template(templates, "Join", T::kJoin);
  f.cutCommand = Template(templates, "Cut", T::kCut);
  f.convertCommand = Template(templates, "Convert", T::kConvert);
  f.applyFilterCommand = Template(templates, "Apply filter", T::kApplyFilter);
  f.chromaKeyCommand = Template(templates, "Chroma key", T::kChromaKey);
  f.addAudioCommand = Template(templates, "Add audio", T::kAddAudio);
  f.combinedCommand = Template(templates, "Combined", T::kCombined);
  f.sideBySideCommand = Template(templates, "Side by side", T::kSideBySide);
  f.imageToVideoCommand = Template(templates, "Image to video", T::kImageToVideo);
  f.finalOverlayPath = "dance/frame.png";
  // Key colour pure green, followed by the similarity and blend values of ffmpeg's chromakey
  // filter.
  f.chromakeyOptions = "0x00FF00:0.3:0.1";
  return object.AddComponent<VideoMerger>([f](VideoMerger& m) { m.fields = f; });
}

void FillDanceCatalogue(DanceManagerV2::Fields& fields) {
  // The first filter leaves the video as it is.
  auto plain = std::make_shared<VideoFilterAsset>();
  plain->Id = "none";
  plain->Name = "dance.filter.none";
  // The mono matrix repeats one row three times, so red, green and blue come out equal, which is
  // grey. Its weights 0.299, 0.587 and 0.114 add up to 1, so white stays white.
  fields.VideoFilters = {plain,
                         ColourFilter("sepia", "dance.filter.sepia",
                                      {0.393f, 0.769f, 0.189f, 0.349f, 0.686f, 0.168f, 0.272f, 0.534f, 0.131f}),
                         ColourFilter("mono", "dance.filter.mono",
                                      {0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f}),
                         ColourFilter("cool", "dance.filter.cool", {0.8f, 0, 0, 0, 0.9f, 0.1f, 0.1f, 0.1f, 1})};
  fields.Backgrounds = {FileItem("stage", "dance.background.stage", "dance/backgrounds/stage.png")};
  fields.Stickers = {FileItem("star", "dance.sticker.star", "dance/stickers/star.png"),
                     FileItem("heart", "dance.sticker.heart", "dance/stickers/heart.png")};
  fields.Texts = {TextStyle("classic", "dance.text.classic", "DejaVuSans.ttf", {1, 1, 1, 1}),
                  TextStyle("bold", "dance.text.bold", "DejaVuSans-Bold.ttf", {1, 0.85f, 0.2f, 1})};
  // FileItem would make the sound file its own thumbnail, so the thumbnail is cleared again for
  // music.
  auto track = [](const char* id, const char* name, const char* file) {
    auto item = FileItem<AudioClipAsset>(id, name, std::string("dance/music/") + file + ".ogg");
    item->Thumbnail = "";
    return item;
  };
  fields.AudioClips = {track("sunny", "dance.music.sunny", "sunny"), track("groove", "dance.music.groove", "groove")};
}

void BuildDanceScene(const engine::Scene&) {
  engine::Transform& canvas = ui::BuildCanvas("Dance canvas", {1080, 1920});
  auto& popup = engine::CreateObject("Popup").AddComponent<BindablePopupManager>();
  auto& tutorial = engine::CreateObject("Tutorial").AddComponent<TutorialManager>();
  VideoMerger& merger = BuildVideoMerger();
  auto& manager = engine::CreateObject("Dance").AddComponent<DanceManagerV2>([&](DanceManagerV2& m) {
    m.fields.videoMerger = &merger;
    m.fields.popupManager = &popup;
    m.fields.tutorialManager = &tutorial;
    FillDanceCatalogue(m.fields);
  });
  static const char* titles[] = {"Dance",          "Music",          "Dance with the robot", "Trim your take",
                                 "Film the robot", "Edit the video", "Save and share"};
  std::vector<engine::Ref<engine::SceneObject>> screens;
  // The screens all share one band, 0.2 to 0.9 of the height, which leaves the strip from 0.04 to
  // 0.12 free for the buttons. The order of the titles is the order in which DanceStepScreens
  // receives them.
  for (const char* title : titles) {
    auto& screen = ui::Band(title, canvas, 0.2f, 0.9f);
    ui::Label(screen, title, 80, {1, 1, 1, 1});
    screens.emplace_back(&screen);
  }
  engine::CreateObject("Step screens").AddComponent<DanceStepScreens>([&](DanceStepScreens& s) {
    s.fields.manager = &manager;
    s.fields.screens = screens;
  });
  // Turns a box made by Button into a working one by adding the click component and connecting it
  // to a manager method without arguments.
  auto wire = [&manager](engine::SceneObject& o, void (DanceManagerV2::*action)()) {
    o.AddComponent<engine::Button>([&](engine::Button& b) { b.onClick.AddPersistentListener(manager, action); });
  };
  wire(Button("Back button", canvas, 0.05f, 0.32f, "Back"), &DanceManagerV2::GoBack);
  wire(Button("Info button", canvas, 0.37f, 0.63f, "Info"), &DanceManagerV2::OpenInfo);
  wire(Button("Next button", canvas, 0.68f, 0.95f, "Next"), &DanceManagerV2::GoNext);
}

}  // namespace quor
