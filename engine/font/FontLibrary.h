#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font/FontFace.h"
#include "engine/font/GlyphCache.h"

struct FT_LibraryRec_;

namespace engine {

// The fonts of one runtime context (a slot of its store): font files found by family name, their
// faces in each style, and the glyph cache.
//
// A family "Name With Spaces" is the file "NameWithSpaces.ttf" (or .otf), its styles the files with
// "-Bold", "-Oblique" or "-Italic", and "-BoldOblique" or "-BoldItalic" added; a style without a file
// is drawn synthetically from the regular one. Files are looked for in the app's assets folder, its
// "fonts" folder, then the system's DejaVu folder (Debian's fonts-dejavu-core). A name that finds no
// file, or is not made of letters, digits, spaces and hyphens, falls back to DejaVu Sans with one
// warning per name, and so does a file that cannot be read (after one error). Without DejaVu Sans
// text lays out with placeholder metrics and draws nothing, after one error in the log.
class FontLibrary {
 public:
  static constexpr std::string_view DefaultFamily = "DejaVu Sans";
  static constexpr std::string_view SystemFolder = "/usr/share/fonts/truetype/dejavu";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The library of the current runtime context, made on first use.
  static FontLibrary& Current();

  // Sets the app's assets folder (empty for none); it counts for families not looked up yet, so the
  // app sets it at boot.
  void AssetFolder(std::filesystem::path folder);
  const std::filesystem::path& AssetFolder() const { return assetFolder_; }
  // Replaces the system folder, for tests of a machine without it.
  void SystemFolderOverride(std::filesystem::path folder);

  // The face for a family and style; never null (see the class comment for fallbacks).
  FontFace& Face(std::string_view family, bool bold, bool italic);
  // Whether a family name finds its own font file (so that it needs no fallback).
  bool HasFamily(std::string_view family);

  GlyphCache& Glyphs() { return glyphs_; }

 private:
  struct Family {
    std::filesystem::path folder;  // empty when the family was not found
    std::string stem;
    std::unique_ptr<FontFace> faces[4];  // by style: regular, bold, italic, bold italic
    bool failed[4] = {};                 // styles whose file could not be read (logged once)
  };

  // The family a name stands for after fallback, looking it up on first use.
  Family& Resolve(std::string_view name);
  // The folder that holds the regular file of a family stem, or empty.
  std::filesystem::path FindFolder(const std::string& stem) const;
  std::vector<std::filesystem::path> Folders() const;

  FT_LibraryRec_* library_ = nullptr;
  std::filesystem::path assetFolder_;
  std::filesystem::path systemFolder_{SystemFolder};
  std::map<std::string, Family, std::less<>> families_;  // by file stem
  std::map<std::string, Family*, std::less<>> names_;    // every name asked for, after fallback
  std::unique_ptr<FontFace> placeholder_;
  int nextFaceId_ = 1;
  GlyphCache glyphs_;
};

}  // namespace engine
