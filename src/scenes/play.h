// The colouring screen, "Play".
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildPlay(engine::Scene& scene);

}  // namespace scenes
