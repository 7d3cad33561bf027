#include "scenes/scenes.h"

#include <fstream>

#include "album/sprite_manager.h"
#include "engine/core/scene_manager.h"
#include "engine/player/script_runner.h"
#include "engine/ui/image.h"
#include "scenes/controls.h"
#include "scenes/main.h"
#include "scenes/my_pictures.h"
#include "scenes/play.h"
#include "scenes/puzzle.h"
#include "scenes/splash.h"
#include "scenes/splash_room.h"
#include "scenes/studio.h"

namespace scenes {
namespace {

// save-page PATH: the open page's pixels as a PNG file (top row first, like every PNG).
bool SavePage(const std::string& path, std::string& error) {
  app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  app::SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  engine::Image* image = page ? page->history.spriteReference.get() : nullptr;
  if (!image || !image->sprite || !image->sprite->texture) {
    error = "no page is open";
    return false;
  }
  std::vector<std::uint8_t> png = image->sprite->texture->EncodeToPNG();
  std::ofstream out(path, std::ios::binary);
  if (!out || !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::Register("Splash", BuildSplash);
  engine::SceneManager::Register("Main", BuildMain);
  engine::SceneManager::Register("Controls", BuildControls);
  engine::SceneManager::Register("Play", BuildPlay);
  engine::SceneManager::Register(kPuzzleScene, BuildPuzzle);
  engine::SceneManager::Register(kStudioScene, BuildStudio);
  engine::SceneManager::Register(kSplashRoomScene, BuildSplashRoom);
  engine::SceneManager::Register(kMyPicturesScene, BuildMyPictures);
  if (!engine::ScriptRunner::IsCommandRegistered("save-page")) engine::ScriptRunner::RegisterCommand("save-page", SavePage);
}

}  // namespace scenes
