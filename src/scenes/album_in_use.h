// The screen a second copy of the app shows when the album's data folder is already open in
// another window: it says so, and its one key closes this copy. Nothing in the data folder is
// read or written by it.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kAlbumInUseScene = "AlbumInUse";

// What the screen and the log say.
const char* AlbumInUseText();
void BuildAlbumInUse(engine::Scene& scene);

}  // namespace scenes
