/*
 * Finds the user's pictures folder from the environment once, when the gallery is made, and saves
 * videos into album folders below it. A save first checks the source and both names and throws on
 * bad input. From there on a failed copy is logged and reported through the answer, with success
 * false and an empty path. Both outcomes are handed to RunLater, so the caller gets them through
 * the same route.
 */
#include "platform/gallery/AlbumGallery.h"

#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/io/BoundedFile.h"
#include "engine/text/Guid.h"
#include "platform/MainThread.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// One plain name: no folder parts, nothing hidden or special.
void CheckName(const std::string& name, const char* what) {
  // The length 5 keeps the zero byte in the set; without it the literal would end after the
  // backslash and line breaks would pass. The limit of 200 bytes leaves room, under the usual 255
  // for a file name, for what SaveVideoToGallery adds to the temporary name.
  bool bad = name.empty() || name == "." || name == ".." || name.front() == '.' ||
             name.find_first_of(std::string("/\\\0\n\r", 5)) != std::string::npos || name.size() > 200;
  if (bad) throw engine::ArgumentException(std::string("Not a plain ") + what + " name: " + name);
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the user-dirs file, read strictly; nothing otherwise.
std::optional<fs::path> FromUserDirs(const fs::path& file, const fs::path& home) {
  std::string text;
  try {
    text = engine::BoundedFile::ReadText(file, std::size_t{64} * 1024);
  } catch (const std::exception&) {
    // A missing or unreadable file counts as one that names no folder, so the caller goes on to
    // its default.
    return std::nullopt;
  }
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The size test stops the key's own opening quote from passing as the closing one, which would
    // take the length below under zero.
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.find('"') != std::string::npos) continue;
    // With home /home/u, "$HOME/Pictures" gives /home/u/Pictures. A relative value matches neither
    // form, and the search goes on to the next line.
    if (value.starts_with("$HOME/")) return home / value.substr(6);
    if (value.starts_with("/")) return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

fs::path AlbumGallery::XdgPicturesFolder(const Environment& environment) {
  auto get = [&](const char* name) -> std::string {
    const char* v = environment(name);
    return v ? std::string(v) : std::string();
  };
  std::string direct = get("XDG_PICTURES_DIR");
  if (direct.starts_with("/")) return direct;
  fs::path home = get("HOME");
  // Without HOME the temporary folder stands in, so the result is not relative to the working
  // directory.
  if (home.empty()) home = fs::temp_directory_path();
  std::string config = get("XDG_CONFIG_HOME");
  fs::path configHome = config.starts_with("/") ? fs::path(config) : home / ".config";
  if (auto named = FromUserDirs(configHome / "user-dirs.dirs", home)) return *named;
  return home / "Pictures";
}

AlbumGallery::AlbumGallery(const Environment& environment) : pictures_(XdgPicturesFolder(environment)) {}

void AlbumGallery::SaveVideoToGallery(const fs::path& source, const std::string& album, const std::string& fileName,
                                      SaveDone done) {
  if (!fs::is_regular_file(source))
    throw fs::filesystem_error("The video to save does not exist", source,
                               std::make_error_code(std::errc::no_such_file_or_directory));
  CheckName(album, "album");
  CheckName(fileName, "file");
  fs::path folder = pictures_ / album;
  fs::path target = folder / fileName;
  bool success = false;
  // The temporary file lies in the album itself, so the rename stays within one folder; the new id
  // keeps two saves of the same name apart.
  fs::path partial = folder / ("." + fileName + ".part-" + engine::Guid::NewGuid().ToString());
  try {
    fs::create_directories(folder);
    fs::copy_file(source, partial);
    fs::rename(partial, target);
    success = true;
  } catch (const std::exception& e) {
    std::error_code ignored;
    // The form with an error code does not throw, so a failed clean-up cannot keep the answer from
    // being sent.
    fs::remove(partial, ignored);
    engine::Log::Error("[Gallery] Could not save {} into the album {}: {}", source.string(), album, e.what());
  }
  std::string path = success ? target.string() : std::string();
  RunLater(0, [done = std::move(done), success, path] { done(success, path); });
}

}  // namespace platform
