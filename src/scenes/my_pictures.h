// The "MyPictures" scene: the child's gallery, every picture kept in the album or saved to
// the pictures folder, one a page; a tap on a picture opens its page on the colouring screen.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class Texture2D;
}

namespace scenes {

inline constexpr const char* kMyPicturesScene = "MyPictures";

void BuildMyPictures(engine::Scene& scene);

// The tiles of album 0 whose picture was kept with "Keep it", in album order.
std::vector<int> KeptPictures();
// The pictures saved to the gallery album, newest first (at most kMostSavedPictures).
inline constexpr int kMostSavedPictures = 200;
std::vector<std::string> SavedPictures();
// The album 0 page whose line art a saved picture was coloured on, or -1 when none matches.
int MatchPage(const engine::Texture2D& picture);

}  // namespace scenes
