// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TextureStore: whole page pictures kept in the preference store as Base64 text of PNG
// files, under a key the caller chooses (a page texture's name, or "Clear").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/texture2d.h"

namespace app {

class TextureStore {
 public:
  // Stores the picture under tag, replacing what was there, and saves the store.
  static void WriteTextureToStore(const std::string& tag, const engine::Texture2D& texture);
  // The same with the encoding on the background worker: the pixels are copied now, and the
  // store is written and saved once they are encoded (BackgroundWork).
  static void WriteTextureToStoreInBackground(const std::string& tag, const engine::Texture2D& texture);
  // The same for pixels already copied (bottom row first), handed over.
  static void WriteTextureToStoreInBackground(const std::string& tag, std::vector<engine::Color32> pixels, int width,
                                              int height);
  // A new texture with the stored picture, or nullptr when the key is missing or its text is
  // not Base64 of a loadable image.
  static std::shared_ptr<engine::Texture2D> ReadTextureFromStore(const std::string& tag);
};

}  // namespace app
