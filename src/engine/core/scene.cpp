#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {
Scene::~Scene() = default;
}  // namespace engine
