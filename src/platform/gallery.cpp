// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gallery.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

// Encodes a picture and writes it into an album folder below the pictures folder, which is either
// given or worked out from user-dirs.dirs and HOME. A save settles the name and format, checks
// both path components, finds the folder, encodes, tidies the album on its first use and then
// writes. Each step that fails only fills in the result, so logging and the callback stay together
// at the end. The shared gallery lives in this function's static, which Instance fills when empty
// and SetInstance replaces.
std::unique_ptr<Gallery>& Slot() {
  static std::unique_ptr<Gallery> gallery;
  return gallery;
}

// The suffix must be given in lower case, since only the characters of s are folded.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  s.remove_prefix(s.size() - suffix.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != suffix[i]) return false;
  return true;
}

// The XDG_PICTURES_DIR line of user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), read as the
// desktop's own tools read it: "$HOME/Folder" or an absolute path, in double quotes, with
// backslash escapes; the last such line counts. Empty when there is none.
std::string PicturesDirFromUserDirs(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
  const std::filesystem::path file = config != nullptr && config[0] == '/'
                                         ? std::filesystem::path(config) / "user-dirs.dirs"
                                         : std::filesystem::path(home) / ".config" / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line, found;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::size_t i = start + kKey.size();
    if (i >= line.size() || line[i] != '"') continue;
    std::string value;
    bool closed = false;
    for (++i; i < line.size(); ++i) {
      // Tested before the closing quote, so that \" adds a quote to the value and does not end it.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    // Skipping a malformed line leaves an earlier good one in force.
    if (!closed) continue;
    // The name must end after "$HOME", so "$HOMES/x" is not expanded. With home "/home/u",
    // "$HOME/Images" becomes "/home/u/Images".
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    } else if (value.empty() || value.front() != '/') {
      continue;
    }
    found = value;
  }
  return found;
}

}  // namespace

Gallery& Gallery::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<DesktopGallery>();
  return *slot;
}

// Destroys the gallery held before, so references from Instance must not be kept across this call.
// After a null one, Instance makes a desktop gallery again.
void Gallery::SetInstance(std::unique_ptr<Gallery> gallery) { Slot() = std::move(gallery); }

// The name keeps its case: "Cat.JPG" stays as it is, while "cat.gif" becomes "cat.gif.png".
GalleryFileName ResolveGalleryFileName(std::string_view fileName) {
  if (EndsWithNoCase(fileName, ".jpg") || EndsWithNoCase(fileName, ".jpeg"))
    return {std::string(fileName), ImageFormat::Jpeg};
  if (EndsWithNoCase(fileName, ".png")) return {std::string(fileName), ImageFormat::Png};
  return {std::string(fileName) + ".png", ImageFormat::Png};
}

std::string DefaultPicturesFolder() {
  // Without trimming, "$HOME/" would not compare equal to the home folder below. A lone "/" is
  // kept.
  auto trimmed = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  const char* homeValue = std::getenv("HOME");
  const std::string home = homeValue != nullptr ? trimmed(homeValue) : "";
  // A pictures folder set to the home folder itself means none is set.
  const std::string asked = trimmed(PicturesDirFromUserDirs(home));
  if (!asked.empty() && asked != home) return asked;
  if (!home.empty() && home.front() == '/') return (std::filesystem::path(home) / "Pictures").string();
  return {};
}

DesktopGallery::DesktopGallery(std::string picturesFolder) : picturesFolder_(std::move(picturesFolder)) {
  resolved_ = !picturesFolder_.empty();
}

const std::string& DesktopGallery::picturesFolder() {
  if (!resolved_) {
    picturesFolder_ = DefaultPicturesFolder();
    // Set even when nothing was found, so the lookup runs once for each gallery object.
    resolved_ = true;
  }
  return picturesFolder_;
}

void DesktopGallery::SaveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                                        Callback onDone) {
  const GalleryFileName target = ResolveGalleryFileName(fileName);
  GallerySaveResult result;
  // The resolved name is checked, before any folder is looked up or touched.
  if (!IsPlainPathComponent(album) || !IsPlainPathComponent(target.name)) {
    result.error = "the album and the file name must each be a plain name, without '/'";
  } else if (picturesFolder().empty()) {
    result.error = "there is no pictures folder (no XDG_PICTURES_DIR in user-dirs.dirs and no HOME)";
  } else {
    std::string error;
    const std::vector<std::uint8_t> bytes =
        target.format == ImageFormat::Jpeg ? EncodeJpeg(image, kJpegQuality, error) : EncodePng(image, error);
    // No bytes means the encoder failed.
    if (bytes.empty()) {
      result.error = "cannot encode the picture: " + error;
    } else {
      // The field can be read directly because the picturesFolder() call above has filled it.
      const std::filesystem::path folder = std::filesystem::path(picturesFolder_) / album;
      // Tidying comes before the write and is remembered by album name for the life of this
      // object.
      if (std::find(tidiedAlbums_.begin(), tidiedAlbums_.end(), album) == tidiedAlbums_.end()) {
        RemoveLeftoverFiles(folder);
        tidiedAlbums_.push_back(album);
      }
      // Pictures in the user's folder are readable by others as the umask allows, like the
      // files of any other program there.
      const NewFile file = WriteNewFile(folder, target.name, bytes, {Numbering::Dash, 0666});
      // The path comes from the write, as a taken name may have been numbered.
      result = {file.written, file.path, file.error, file.diskFull};
    }
  }
  if (result.diskFull)
    log::Notice(log::Level::Warning, fmt::format("There is no room left in '{}': the picture '{}' was not saved.",
                                                 (std::filesystem::path(picturesFolder_) / album).string(), target.name));
  else if (!result.saved)
    log::Warning(fmt::format("Gallery: '{}' not saved: {}", target.name, result.error));
  // Runs before this method returns, after success and failure alike.
  if (onDone) onDone(result);
}

}  // namespace platform
