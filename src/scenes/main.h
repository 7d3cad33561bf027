// The home screen and album menu, "Main".
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildMain(engine::Scene& scene);

}  // namespace scenes
