// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns: the album of pages drawn from a seed (PatternPage), shown in the album as one more
// theme, "Patterns", after the catalogue's themes. Each day brings a new page (its seed is
// the date), and "another one" makes a new page on request. A page's seed and level are its
// identity, kept in the store under Patterns/page/<tile> as "<seed> <level>"; the page's work
// and kept picture live under Page/2/<tile>/... like any page's, so after a restart a page
// opens on the same picture. The drawn page is kept as a file in the data folder's
// "patterns" folder so it is drawn once; a missing or damaged file is drawn again from its
// seed, the same page byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "album/pattern_page.h"
#include "album/sprite_manager.h"
#include "platform/i18n.h"

namespace app {

class Patterns {
 public:
  static constexpr int kAlbum = 2;
  static constexpr const char* kTheme = "patterns";
  static constexpr const char* kThemeName = N_("Patterns");
  static constexpr const char* kAnotherOne = N_("Another one");

  // The page's identity.
  struct Seed {
    std::uint32_t seed = 0;
    PatternPage::Level level = PatternPage::Level::Simple;
  };

  static std::filesystem::path Folder();
  // The day's page: its seed is the date (20270104 for 4 January 2027); the level takes turns
  // day by day.
  static Seed DayPage(int year, int month, int day);

  // Puts the album into the catalogue at kAlbum (empty albums fill any gap before it) with the
  // pages of earlier runs and today's, and the theme into the first album's themes.
  static void Load(SpriteManager& catalogue);
  // Makes a new page (a new seed, the level after the newest page's) and returns its tile.
  static int AnotherOne(SpriteManager& catalogue);
  // The same for the live catalogue, drawn in the background; shown gets the page's tile on
  // the main thread once it is in the album (-1 when it could not be made). False, and
  // nothing made, while another page is still being drawn.
  static bool AnotherOneInBackground(std::function<void(int tile)> shown);
  // The album's pages, newest first.
  static std::vector<int> Tiles(const SpriteManager& catalogue);
  // The seed a tile shows; false when the tile is none of this album's.
  static bool SeedOf(int tile, Seed& out);
};

}  // namespace app
