// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole app session on the offscreen backend for end-to-end tests: the real assets, a
// temporary data folder, fixed frame time and seed, driven by session scripts exactly as the
// command line drives it, with helpers to find where page pixels are on the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "album/background_work.h"
#include "album/sprite_manager.h"
#include "album/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/player/player.h"
#include "engine/player/script_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/backend/backend.h"
#include "platform/gallery.h"
#include "platform/i18n.h"
#include "platform/share_sheet.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "platform/text_rasterizer.h"
#include "scenes/scenes.h"
#include "support/temp_dir.h"

namespace e2e {

class Session : public ::testing::Test {
 protected:
  void Open(const std::string& scene, int width, int height, int page = -1) {
    const char* env = std::getenv("CB_ASSETS");
    assets = !assetsOverride.empty() ? assetsOverride : env && *env ? env : "assets";
    app::Content::assetsFolder = assets;
    engine::Text::defaultFontPath = assets + "/fonts/Quicksand-Regular.ttf";
    services = std::make_unique<platform::DesktopAppServices>(dir.path());
    platform::AppServices::SetInstance(services.get());
    store = std::make_unique<platform::PreferenceStore>(dir.File("prefs.sqlite"));
    platform::PreferenceStore::SetInstance(store.get());
    app::Content::ApplySettings();
    if (page >= 0) store->SetInt("ImageId", page);
    platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
    platform::AudioOutput::SetInstance(platform::CreateSilentAudio());
    platform::Gallery::SetInstance(std::make_unique<platform::DesktopGallery>(dir.File("Pictures")));
    platform::ShareSheet::SetInstance(std::make_unique<platform::OffscreenShareSheet>());
    engine::Random::InitState(1);
    app::BackgroundWork::Instance().SetLockstep(true);  // as offscreen runs of the app
    engine = std::make_unique<engine::Engine>();
    scenes::RegisterScenes();
    platform::BackendOptions options;
    options.width = width;
    options.height = height;
    std::string error;
    auto backend = platform::CreateOffscreenBackend(options, error);
    ASSERT_TRUE(backend) << error;
    player = std::make_unique<engine::Player>(*engine, std::move(backend));
    ASSERT_TRUE(player->LoadScene(scene));
  }

  void TearDown() override {
    // Pictures still being encoded are written before the store goes.
    app::BackgroundWork::Instance().Finish();
    app::BackgroundWork::Instance().SetLockstep(false);
    player.reset();
    engine.reset();
    scenes::ReleaseServices();
  }

  // Runs script lines; fails the test with the runner's message on an error.
  void Play(const std::string& script) {
    engine::ScriptRunner runner;
    runner.SetBaseFolder(dir.path());
    std::string error;
    ASSERT_TRUE(runner.Parse(script, "session", error)) << error;
    ASSERT_TRUE(runner.Run(*player, error)) << error;
  }

  // The page being coloured, once it shows (its preparation in the background finished).
  engine::Image* PageImage() const {
    app::BackgroundWork::Instance().Finish();
    auto* catalogue = app::SpriteManager::instance.get();
    auto* page = catalogue ? catalogue->currentPage() : nullptr;
    return page ? page->history.spriteReference.get() : nullptr;
  }
  engine::Texture2D& PageTexture() const { return *PageImage()->sprite->texture; }

  // The screen point (rounded to whole pixels) that shows the centre of page pixel (x, y).
  glm::vec2 ScreenOfPixel(int x, int y) const {
    engine::Image* image = PageImage();
    auto& rt = dynamic_cast<engine::RectTransform&>(image->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const engine::Texture2D& t = *image->sprite->texture;
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width());
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height());
    glm::vec3 world = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    engine::Canvas* canvas = image->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas->worldCamera.get();
    glm::vec3 s = camera->WorldToScreenPoint(world);
    return {std::round(s.x), std::round(s.y)};
  }

  // A screenshot written by the script, decoded (top row first).
  platform::Image Screenshot(const std::string& name) const { return Decode(dir.File(name)); }
  static platform::Image Decode(const std::string& path) {
    platform::Image image;
    std::string error;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (f) {
      int ch;
      while ((ch = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(ch));
      std::fclose(f);
    }
    EXPECT_TRUE(platform::DecodeImage(bytes, image, error)) << path << ": " << error;
    return image;
  }
  // The colour of a screen point (origin bottom-left) in a screenshot.
  static engine::Color32 At(const platform::Image& shot, glm::vec2 p) {
    const int x = static_cast<int>(p.x), y = shot.height - 1 - static_cast<int>(p.y);
    const std::uint8_t* px = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
  }

  // The screen point of a spot near the lower-left corner of a grid tile's picture.
  static glm::vec2 TileSpot(const std::string& tile) {
    engine::GameObject* object = engine::GameObject::Find(tile);
    EXPECT_NE(object, nullptr) << tile;
    if (!object) return {};
    auto images = object->GetComponentsInChildren<engine::Image>();
    auto& rt = dynamic_cast<engine::RectTransform&>(images.at(1)->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const float w = c[3].x - c[0].x, h = c[1].y - c[0].y, side = std::min(w, h);
    return glm::round(glm::vec2{c[0].x + (w - side) / 2, c[0].y + (h - side) / 2} + side * 0.03f);
  }

  cbtest::TempDir dir;
  std::string assets;
  std::string assetsOverride;  // another assets folder for the next Open, when set
  std::unique_ptr<platform::DesktopAppServices> services;
  // The screen point at the centre of a UI object.
  glm::vec2 Centre(const std::string& name) const {
    float x = 0, y = 0;
    std::string error;
    EXPECT_TRUE(player->ScreenCentreOf(name, x, y, error)) << error;
    return {x, y};
  }
  std::unique_ptr<platform::PreferenceStore> store;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Player> player;
};

// A session that reads the catalogues the build made (beside the test program, as beside an
// installed binary), and goes back to English after the test.
class TranslatedSession : public Session {
 protected:
  void SetUp() override {
    platform::i18n::SetCatalogueFolder(
        platform::i18n::FindCatalogueFolder("", std::filesystem::read_symlink("/proc/self/exe").string()));
  }
  void TearDown() override {
    Session::TearDown();
    std::string error;
    platform::i18n::Use("en", error);
  }
};

}  // namespace e2e
