// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/texture_store.h"

#include <algorithm>
#include <cstring>

#include "album/background_work.h"
#include "engine/core/debug.h"
#include "platform/base64.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"

namespace app {

namespace {

// Writes an encoded picture under tag and saves the store; an empty text is a failed encoding.
void Store(const std::string& tag, std::string text) {
  if (text.empty()) {
    engine::Debug::LogError("Picture '" + tag + "' was not stored: it could not be encoded");
    return;
  }
  // An empty text has already returned above, so a failed encoding leaves whatever was stored
  // under tag as it was.
  auto& store = platform::PreferenceStore::Instance();
  store.SetString(tag, std::move(text));
  store.Save();
}

}  // namespace

void TextureStore::WriteTextureToStore(const std::string& tag, const engine::Texture2D& texture) {
  std::vector<std::uint8_t> png = texture.EncodeToPNG();
  if (png.empty()) {
    // Keeps what the store had rather than replacing a good picture with nothing.
    engine::Debug::LogError("Picture '" + tag + "' was not stored: it could not be encoded");
    return;
  }
  auto& store = platform::PreferenceStore::Instance();
  store.SetString(tag, platform::Base64Encode(png));
  store.Save();
}

void TextureStore::WriteTextureToStoreInBackground(const std::string& tag, const engine::Texture2D& texture) {
  // The pixels are copied and turned before this returns, so the texture may be painted on or
  // destroyed while the worker encodes.
  WriteImageToStoreInBackground(tag, TopDown(texture.data(), texture.width(), texture.height()));
}

platform::Image TextureStore::TopDown(std::span<const engine::Color32> pixels, int width, int height) {
  platform::Image picture{std::max(width, 0), std::max(height, 0), {}};
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  // The row copy below reads width x height pixels, so a span of another length must not reach it.
  if (pixels.size() != count) {
    picture.rgba.assign(count * 4, 0);  // clear, as a texture of that size starts
    return picture;
  }
  picture.rgba.resize(count * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // Row y goes to row height - 1 - y: of three rows, 0 lands in 2, 1 stays and 2 lands in 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&picture.rgba[static_cast<std::size_t>(height - 1 - y) * rowBytes],
                &pixels[static_cast<std::size_t>(y) * width], rowBytes);
  return picture;
}

void TextureStore::WriteImageToStoreInBackground(const std::string& tag, platform::Image picture) {
  struct Job {
    platform::Image picture;
    std::string text;
  };
  // Both steps below hold the same job: the first leaves the text in it and the second stores that
  // text, so it outlives this call.
  auto job = std::make_shared<Job>(Job{std::move(picture), {}});
  BackgroundWork::Instance().Post(
      [job] {
        std::string error;
        std::vector<std::uint8_t> png = platform::EncodePng(job->picture, error);
        // Swapping with an empty vector gives the pixel memory back at once, which clear() need
        // not do: a 1000 x 1000 page frees 4,000,000 bytes before the Base64 text is built.
        std::vector<std::uint8_t>().swap(job->picture.rgba);
        // A failed encoding leaves text empty, which Store reports instead of writing.
        if (!png.empty()) job->text = platform::Base64Encode(png);
      },
      [job, tag] { Store(tag, std::move(job->text)); });
}

std::shared_ptr<engine::Texture2D> TextureStore::ReadTextureFromStore(const std::string& tag) {
  const std::string text = platform::PreferenceStore::Instance().GetString(tag);
  if (text.empty()) return nullptr;
  auto bytes = platform::Base64Decode(text);
  if (!bytes) return nullptr;
  std::string why;
  // The bytes are checked against the page limits before the texture decodes them. A refusal is
  // logged, while a missing key or text that is not Base64 gives nullptr quietly.
  if (!platform::CheckImage(*bytes, why, platform::kPageImageLimits)) {
    engine::Debug::LogError("Picture '" + tag + "' in the store cannot be read: " + why);
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  if (!texture->LoadImage(*bytes)) return nullptr;
  texture->name = tag;
  return texture;
}

}  // namespace app
