// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Content: the app's authored data read from the assets folder: the catalogue of albums and
// tiles (catalogue.json) and the app settings (settings.json). Loading checks every entry;
// an error names the file, the entry and the field at fault.
#pragma once

#include <memory>
#include <string>

#include "album/sprite_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/graphics/sprite.h"
#include "platform/image_codec.h"

namespace app {

struct AppSettings {
  std::string productName = "Colouring Book";
  std::string packageIdentifier;
  std::string storeHost;
  std::string privacyLink;
  std::string shareText;
};

class Content {
 public:
  // The assets folder every relative path is read from (set once by the app at start).
  static inline std::string assetsFolder = "assets";
  // The settings as ApplySettings last read them.
  static inline AppSettings settings;

  static std::string Path(const std::string& relative);
  // A sprite over a whole picture file, named after the file (without folder and ending);
  // nullptr and error on failure. Only a regular file within its size bound is read, and only
  // a picture within limits (the app's art by default; a page asks for kPageImageLimits)
  // whose bytes can hold the pixels it claims.
  static engine::SpritePtr LoadSprite(const std::string& relative, std::string& error,
                                      const platform::ImageLimits& limits = platform::kArtImageLimits);
  // The same for a file at any path; readable says whether the file could be read at all,
  // error why not or, when it could, the decoder's message when it is no picture.
  static engine::SpritePtr LoadSpriteFile(const std::string& path, bool& readable, std::string& error,
                                          const platform::ImageLimits& limits = platform::kArtImageLimits);
  // A sound clip; a file that cannot be read gives a silent clip and a warning naming it.
  static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& relative);

  // Fills the catalogue's albums from catalogue.json. A faulty tile keeps its place without a
  // picture (so the other tiles keep their numbers) and the album leaves it out; a faulty
  // album shows no pages; each fault is one error line naming the file, the entry and the
  // field, and each unknown field a warning. False with error, the catalogue left as it was,
  // when the file cannot be read or holds no list of albums.
  static bool LoadCatalogue(SpriteManager& catalogue, std::string& error);
  // False with error when settings.json cannot be read or is not an object; a field of the
  // wrong kind keeps its default, with an error line.
  static bool LoadSettings(AppSettings& settings, std::string& error);
  // Reads settings.json and hands the values to the app services and the handlers that use
  // them. Logs an error and keeps the defaults when the file is faulty.
  static AppSettings ApplySettings();
};

}  // namespace app
