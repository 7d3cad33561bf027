// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak/offscreen_app.h"

#include <cstdlib>
#include <filesystem>

#include "album/background_work.h"
#include "album/sprite_manager.h"
#include "album/content.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "platform/audio.h"
#include "platform/backend/backend.h"
#include "platform/gallery.h"
#include "platform/share_sheet.h"
#include "platform/text_rasterizer.h"
#include "scenes/scenes.h"
#include "services/notice_banner.h"

namespace soak {

// Brings the app up without a window and takes it down again. Each step builds on the one before:
// the services give the data folder, the store opens inside it, and the engine, backend and scene
// follow. player_ is set last, so ok() stays false after any early return, with error_ holding the
// reason.
OffscreenApp::OffscreenApp(const OffscreenOptions& options) {
  std::string assets = options.assets;
  if (assets.empty()) {
    const char* env = std::getenv("CB_ASSETS");
    assets = env != nullptr && *env != '\0' ? env : "assets";
  }
  services_ = std::make_unique<RunOnServices>(options.dataFolder);
  platform::AppServices::SetInstance(services_.get());
  dataFolder_ = services_->dataFolder();
  store_ = std::make_unique<platform::PreferenceStore>((std::filesystem::path(dataFolder_) / "prefs.sqlite").string());
  platform::PreferenceStore::SetInstance(store_.get());
  if (options.storeOpened) options.storeOpened(*store_);

  engine::Text::defaultFontPath = assets + "/fonts/Quicksand-Regular.ttf";
  app::Content::assetsFolder = assets;
  app::Content::ApplySettings();
  // Only a fresh store gets this value; a data folder used before keeps the page it had.
  if (!store_->HasKey("ImageId")) store_->SetInt("ImageId", 10);  // the album's first page
  engine::Random::InitState(options.seed);

  engine_ = std::make_unique<engine::Engine>();
  scenes::RegisterScenes();
  platform::BackendOptions backendOptions;
  backendOptions.width = options.width;
  backendOptions.height = options.height;
  auto backend = platform::CreateOffscreenBackend(backendOptions, error_);
  // Returning here leaves player_ null, which the destructor allows for.
  if (!backend) return;
  platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
  platform::AudioOutput::SetInstance(platform::CreateSilentAudio());
  platform::Gallery::SetInstance(
      std::make_unique<platform::DesktopGallery>((std::filesystem::path(dataFolder_) / "Pictures").string()));
  platform::ShareSheet::SetInstance(std::make_unique<platform::OffscreenShareSheet>());
  auto player = std::make_unique<engine::Player>(*engine_, std::move(backend));
  if (!player->LoadScene(options.scene)) {
    error_ = "the scene '" + options.scene + "' could not be built";
    return;
  }
  app::NoticeBanner::Create();
  player_ = std::move(player);
}

OffscreenApp::~OffscreenApp() {
  if (player_) player_->Shutdown();
  // Background jobs are finished while the player and engine still exist, so none runs on after
  // they are released.
  app::BackgroundWork::Instance().Finish();
  player_.reset();
  engine_.reset();
  // Runs in the destructor's body, so store_ and services_ are still alive here; they go
  // afterwards as members.
  scenes::ReleaseServices();
}

}  // namespace soak
