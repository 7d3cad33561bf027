// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/survivors.h"

#include "album/my_pages.h"
#include "album/patterns.h"
#include "album/page_archive.h"
#include "album/sprite_manager.h"
#include "app/ad_manger.h"
#include "services/kiosk.h"
#include "services/settings.h"
#include "colour/color_manager.h"
#include "colour/palette_loader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "scenes/feedback_view.h"
#include "scenes/my_pages_view.h"
#include "scenes/parent_gate_view.h"

namespace scenes {

namespace {
// The catalogue made by the first scene, before its Awake publishes it.
engine::Ref<app::SpriteManager> made;
}  // namespace

app::SpriteManager* Catalogue() { return app::SpriteManager::instance ? app::SpriteManager::instance.get() : made.get(); }

void MakeSurvivors() {
  using engine::GameObject;
  if (!Catalogue()) {
    auto* catalogue = GameObject::Create("SpriteManager")->AddComponent<app::SpriteManager>();
    made = catalogue;
    std::string error;
    if (!app::Content::LoadCatalogue(*catalogue, error)) engine::Debug::LogError(error);
    // The user's own pages come after the catalogue's album, whatever became of it.
    app::MyPages::Load(*catalogue);
    // Then the pages drawn from a seed, today's among them.
    app::Patterns::Load(*catalogue);
    app::PageArchive::RestoreKeptPictures(*catalogue);
  }
  // Pictures dropped on the window or named on the command line become pages on any screen;
  // those put in the "My pages" folder are looked for once a run.
  if (!app::MyPages::instance) {
    GameObject* pages = GameObject::Create("MyPages");
    pages->AddComponent<app::MyPages>();
    engine::DontDestroyOnLoad(pages);
    app::MyPages::ImportInbox();
  }
  const bool first = !app::ColorManager::instance;
  auto* palettes = GameObject::Create("ColorManager")->AddComponent<app::ColorManager>();
  if (first) {
    std::string error;
    if (!app::PaletteLoader::Load(*palettes, app::Content::assetsFolder, error)) engine::Debug::LogError(error);
  }
  if (!app::AdManger::instance) GameObject::Create("Ads")->AddComponent<app::AdManger>();
  app::Settings::ApplyStoredSound();
  app::Settings::ApplyStoredMusic(app::Content::assetsFolder);
  MakeParentGate();
  MakeFeedbackToast();
  MakeImportProgress();
  app::Kiosk::Make();
}

const app::AppSettings& AppSettings() { return app::Content::settings; }

}  // namespace scenes
