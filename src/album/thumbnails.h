// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Thumbnails: the small pictures the album's tiles show in place of whole pages. Each is made
// from the page's picture (its line art or its kept picture) at the size the tile shows it,
// once per picture and size, and kept as a PNG file in the data folder ("thumbnails"), named
// after the picture's content, so a changed page or kept picture gets a new one and a later
// run reads it at once. A thumbnail is only shown: once drawn, its pixels live in the
// renderer alone. TileThumbnail, on a tile's picture, swaps the page's sprite for it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/graphics/sprite.h"

namespace app {

class Thumbnails {
 public:
  // The thumbnail of picture whose longer side is at most side pixels: read from the data
  // folder, or made now (and written there) when there is none; the picture's own sprite
  // when it is no larger than that. Null for no picture.
  static engine::SpritePtr For(const engine::SpritePtr& picture, int side);
  // The side a tile's thumbnail is made at for a picture shown over shownPixels screen pixels
  // on its longer side: a multiple of 64 at least as large, so near sizes share one file.
  static int SideFor(float shownPixels);
  // A digest of what the picture shows (its file's bytes, or its pixels), with its size.
  static std::uint64_t Digest(const engine::Texture2D& picture);
  // Forgets the thumbnails held in memory (the files stay).
  static void Forget();
  // The folder the files go to (in the data folder).
  static std::string Folder();
};

// On a tile's picture (an Image): before each frame is drawn, shows the thumbnail of the page
// picture the tile was given, at the size the tile shows it, and follows that picture when it
// changes (a picture kept). At most kMadePerFrame thumbnails are made in one frame, so a grid
// met for the first time appears over a few frames rather than stalling one.
class TileThumbnail : public engine::Component {
 public:
  static constexpr int kMadePerFrame = 2;
  // Shows the thumbnail of this page picture from the next frame on (nothing until then: the
  // tile is not laid out yet, and the whole page is never drawn here).
  void Show(const engine::SpritePtr& page);
  void LateUpdate() override;

 private:
  engine::SpritePtr page_;   // the page's own sprite, as the tile was given it
  engine::SpritePtr shown_;  // the thumbnail shown in its place
  std::uint64_t pageApplies_ = 0;
  int side_ = 0;
};

}  // namespace app
