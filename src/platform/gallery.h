// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Gallery: saves a picture as a file in an album folder of the user's pictures folder. The
// file name's extension picks the format (".jpg" or ".jpeg": JPEG, ".png": PNG, anything
// else: PNG with ".png" appended). DesktopGallery writes into the pictures folder of
// user-dirs.dirs (read directly) or ~/Pictures, or into a folder it is given, files readable by
// others as the umask allows; tests install a recording
// one with SetInstance. The album and the name must each be one plain path component: a
// save that would leave the album folder is refused. A picture is written whole or not at
// all and never replaces another: a taken name gets a number ("-2") before its extension.
// The first save into an album in a run removes what killed saves left there. Saving is
// synchronous on the desktop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/image_codec.h"

namespace platform {

struct GallerySaveResult {
  bool saved = false;
  std::string path;       // the file written, when saved
  std::string error;      // why not, when not saved
  bool diskFull = false;  // there was no room for the picture
};

class Gallery {
 public:
  using Callback = std::function<void(const GallerySaveResult&)>;

  virtual ~Gallery() = default;

  // Saves image (top row first) as fileName in the album folder; onDone, when given, hears
  // how it went. A failure also logs one warning.
  virtual void SaveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                                  Callback onDone = {}) = 0;

  // The shared instance, made on first use (a desktop gallery unless one was installed).
  static Gallery& Instance();
  static void SetInstance(std::unique_ptr<Gallery> gallery);
};

// The name a picture is stored under and the format it is encoded in.
struct GalleryFileName {
  std::string name;
  ImageFormat format = ImageFormat::Png;
};
// Applies the extension rule above (the extension is matched in any case).
GalleryFileName ResolveGalleryFileName(std::string_view fileName);

// XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default) when it names a
// folder other than the home folder itself (which means none is set), else $HOME/Pictures;
// empty when neither can be found.
std::string DefaultPicturesFolder();

class DesktopGallery final : public Gallery {
 public:
  // An empty picturesFolder means DefaultPicturesFolder(), looked up at the first save.
  explicit DesktopGallery(std::string picturesFolder = "");

  void SaveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                          Callback onDone = {}) override;
  const std::string& picturesFolder();

  // JPEG quality of pictures saved as ".jpg" or ".jpeg".
  static constexpr int kJpegQuality = 75;

 private:
  std::string picturesFolder_;
  bool resolved_ = false;
  std::vector<std::string> tidiedAlbums_;
};

}  // namespace platform
