// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/texture_store.h"

#include "album/background_work.h"
#include "engine/core/debug.h"
#include "platform/base64.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"

namespace app {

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
  WriteTextureToStoreInBackground(tag, texture.GetPixels32(), texture.width(), texture.height());
}

void TextureStore::WriteTextureToStoreInBackground(const std::string& tag, std::vector<engine::Color32> pixels,
                                                   int width, int height) {
  struct Job {
    std::vector<engine::Color32> pixels;
    std::string text;
  };
  auto job = std::make_shared<Job>(Job{std::move(pixels), {}});
  BackgroundWork::Instance().Post(
      [job, tag, width, height] {
        engine::Texture2D picture(0, 0);
        picture.Reinitialize(width, height);
        if (job->pixels.size() == picture.data().size())
          std::copy(job->pixels.begin(), job->pixels.end(), picture.data().begin());
        std::vector<engine::Color32>().swap(job->pixels);
        picture.name = tag;
        std::vector<std::uint8_t> png = picture.EncodeToPNG();
        if (!png.empty()) job->text = platform::Base64Encode(png);
      },
      [job, tag] {
        if (job->text.empty()) {
          engine::Debug::LogError("Picture '" + tag + "' was not stored: it could not be encoded");
          return;
        }
        auto& store = platform::PreferenceStore::Instance();
        store.SetString(tag, std::move(job->text));
        store.Save();
      });
}

std::shared_ptr<engine::Texture2D> TextureStore::ReadTextureFromStore(const std::string& tag) {
  const std::string text = platform::PreferenceStore::Instance().GetString(tag);
  if (text.empty()) return nullptr;
  auto bytes = platform::Base64Decode(text);
  if (!bytes) return nullptr;
  std::string why;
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
