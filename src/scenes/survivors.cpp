#include "scenes/survivors.h"

#include "album/page_archive.h"
#include "album/sprite_manager.h"
#include "app/ad_manger.h"
#include "app/settings.h"
#include "colour/color_manager.h"
#include "colour/palette_loader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace scenes {

void MakeSurvivors() {
  using engine::GameObject;
  if (!app::SpriteManager::instance) {
    auto* catalogue = GameObject::Create("SpriteManager")->AddComponent<app::SpriteManager>();
    std::string error;
    if (!app::Content::LoadCatalogue(*catalogue, error))
      engine::Debug::LogError(error);
    else
      app::PageArchive::RestoreKeptPictures(*catalogue);
  }
  const bool first = !app::ColorManager::instance;
  auto* palettes = GameObject::Create("ColorManager")->AddComponent<app::ColorManager>();
  if (first) {
    std::string error;
    if (!app::PaletteLoader::Load(*palettes, app::Content::assetsFolder, error)) engine::Debug::LogError(error);
  }
  if (!app::AdManger::instance) GameObject::Create("Ads")->AddComponent<app::AdManger>();
  app::Settings::ApplyStoredSound();
}

const app::AppSettings& AppSettings() { return app::Content::settings; }

}  // namespace scenes
