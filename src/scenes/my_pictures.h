// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

// A page of an album: the catalogue's (album 0) or the user's own.
struct PageRef {
  int album = 0;
  int tile = -1;  // -1: no page
  bool operator==(const PageRef&) const = default;
};

// The pages whose picture was kept with "Keep it", album by album, in album order.
std::vector<PageRef> KeptPictures();
// The pictures saved to the gallery album, newest first (at most kMostSavedPictures).
inline constexpr int kMostSavedPictures = 200;
std::vector<std::string> SavedPictures();
// The page whose line art a saved picture was coloured on (tile -1 when none matches).
PageRef MatchPage(const engine::Texture2D& picture);

}  // namespace scenes
