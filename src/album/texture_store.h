// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TextureStore: whole page pictures kept in the preference store as Base64 text of PNG
// files, under a key the caller chooses (a page texture's name, or "Clear").
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/texture2d.h"
#include "platform/image_codec.h"

namespace app {

class TextureStore {
 public:
  // Stores the picture under tag, replacing what was there, and saves the store.
  static void WriteTextureToStore(const std::string& tag, const engine::Texture2D& texture);
  // The same with the encoding on the background worker: the pixels are copied now (top row
  // first), and the store is written and saved once they are encoded (BackgroundWork).
  static void WriteTextureToStoreInBackground(const std::string& tag, const engine::Texture2D& texture);
  // The same for a picture already turned top row first (TopDown), handed over: the encoding
  // copies nothing more.
  static void WriteImageToStoreInBackground(const std::string& tag, platform::Image picture);
  // Texture pixels (bottom row first) as an image, top row first.
  static platform::Image TopDown(std::span<const engine::Color32> pixels, int width, int height);
  // A new texture with the stored picture, or nullptr when the key is missing or its text is
  // not Base64 of a loadable image.
  static std::shared_ptr<engine::Texture2D> ReadTextureFromStore(const std::string& tag);
};

}  // namespace app
