/*
 * Turns a family name and a style into a loaded face, falling back step by step so that a caller
 * gets some face whatever happens. Resolve maps the name to a family and remembers the answer;
 * Face then loads the style's file on first use and keeps it in the family. A missing style is
 * synthesized from the regular file, an unreadable one comes from the default family, and the
 * placeholder is last. Folders should be set before the first lookup, since remembered names are
 * not searched again.
 */
#include "engine/font/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace engine {

namespace {

constexpr std::size_t kMaxNameLength = 64;

// The file stem of a family name, or empty when the name may not become part of a path.
std::string StemOf(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return {};
  std::string stem;
  for (char c : name) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Only ASCII letters, digits and dashes survive: "My Font" becomes "MyFont", while "../x" is
    // refused at its first dot and so cannot leave the font folders.
    if (letterOrDigit || c == '-') {
      stem += c;
    } else if (c != ' ') {
      return {};
    }
  }
  return stem.empty() || stem.front() == '-' ? std::string() : stem;
}

bool IsFile(const std::filesystem::path& path) {
  // The error_code overload reports failure as false instead of throwing, so an unreadable folder
  // just counts as having no file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The font file of a stem and suffix in a folder, trying each extension, or empty.
std::filesystem::path FontFile(const std::filesystem::path& folder, const std::string& stem, std::string_view suffix) {
  for (const char* extension : {".ttf", ".otf"}) {
    auto path = folder / (stem + std::string(suffix) + extension);
    if (IsFile(path)) return path;
  }
  return {};
}

}  // namespace

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library_) != 0) {
    // A null library makes FindFolder find nothing, so no family gets a folder and Face never
    // reaches FontFace::Load.
    library_ = nullptr;
    Log::Error("FreeType could not start; text draws nothing");
  }
}

FontLibrary::~FontLibrary() {
  // Faces belong to the library, so they go first.
  families_.clear();
  placeholder_.reset();
  if (library_) FT_Done_FreeType(library_);
}

FontLibrary& FontLibrary::Current() { return RuntimeContext::Current().Store().Get<FontLibrary>(); }

void FontLibrary::AssetFolder(std::filesystem::path folder) { assetFolder_ = std::move(folder); }

void FontLibrary::SystemFolderOverride(std::filesystem::path folder) { systemFolder_ = std::move(folder); }

std::vector<std::filesystem::path> FontLibrary::Folders() const {
  std::vector<std::filesystem::path> folders;
  // Asset folders come first, so a game's own font wins over a system font of the same stem.
  if (!assetFolder_.empty()) folders = {assetFolder_, assetFolder_ / "fonts"};
  folders.push_back(systemFolder_);
  return folders;
}

std::filesystem::path FontLibrary::FindFolder(const std::string& stem) const {
  if (stem.empty() || !library_) return {};
  // The regular file decides: a folder holding only the bold file does not count, as synthetic
  // styles need the regular one.
  for (const auto& folder : Folders())
    if (!FontFile(folder, stem, "").empty()) return folder;
  return {};
}

FontLibrary::Family& FontLibrary::Resolve(std::string_view name) {
  // Keyed by the name as spelled; "My Font" and "MyFont" get separate entries that point to one
  // family. Entries of families_ must therefore stay where they are.
  if (auto found = names_.find(name); found != names_.end()) return *found->second;
  const std::string stem = StemOf(name);
  Family* family = nullptr;
  if (auto known = families_.find(stem); !stem.empty() && known != families_.end()) {
    family = &known->second;
  } else if (auto folder = FindFolder(stem); !folder.empty()) {
    family = &families_[stem];
    family->folder = folder;
    family->stem = stem;
  }
  if (!family || family->folder.empty()) {
    const std::string fallback = StemOf(DefaultFamily);
    if (name != DefaultFamily) Log::Warning("Font \"{}\" was not found; using {}", name, DefaultFamily);
    family = &families_[fallback];
    // An empty stem means the entry was created just above, so the default family is searched for,
    // and its absence logged, once.
    if (family->stem.empty()) {
      family->stem = fallback;
      family->folder = FindFolder(fallback);
      if (family->folder.empty())
        Log::Error("Font {} was not found in the assets or {} (fonts-dejavu-core); text draws nothing", DefaultFamily,
                   systemFolder_.string());
    }
  }
  // Fallbacks are remembered too, which limits the warning to once per spelling.
  names_.emplace(std::string(name), family);
  return *family;
}

bool FontLibrary::HasFamily(std::string_view family) {
  const std::string stem = StemOf(family);
  if (auto known = families_.find(stem); !stem.empty() && known != families_.end())
    return !known->second.folder.empty();
  return !FindFolder(stem).empty();
}

FontFace& FontLibrary::Face(std::string_view name, bool bold, bool italic) {
  Family& family = Resolve(name);
  // Bold adds 1 and italic 2, so bold italic is 3, the last row of kSuffixes.
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  auto& slot = family.faces[style];
  if (slot) return *slot;
  if (!family.folder.empty() && !family.failed[style]) {
    static constexpr std::string_view kSuffixes[4][2] = {
        {"", ""}, {"-Bold", "-Bold"}, {"-Oblique", "-Italic"}, {"-BoldOblique", "-BoldItalic"}};
    std::filesystem::path file;
    for (auto suffix : kSuffixes[style])
      if (file.empty()) file = FontFile(family.folder, family.stem, suffix);
    // Also true for a regular face, but harmless there, since both flags passed to Load are
    // combined with bold and italic.
    const bool synthetic = file.empty();
    if (synthetic) file = FontFile(family.folder, family.stem, "");
    slot = FontFace::Load(library_, file, nextFaceId_++, synthetic && bold, synthetic && italic);
    // Remembering the failure avoids reading and logging a broken file at each call.
    family.failed[style] = !slot;
  }
  // Recurses at most once, because the default family's stem fails this test.
  if (slot) return *slot;
  // A family whose file is unreadable draws as the default family, which may still be there.
  if (family.stem != StemOf(DefaultFamily)) return Face(DefaultFamily, bold, italic);
  if (!placeholder_) placeholder_ = FontFace::Placeholder(nextFaceId_++);
  return *placeholder_;
}

}  // namespace engine
