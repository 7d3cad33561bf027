#include "scenes/scenes.h"

#include "engine/core/scene_manager.h"
#include "scenes/controls.h"

namespace scenes {

void RegisterScenes() { engine::SceneManager::Register("Controls", BuildControls); }

}  // namespace scenes
