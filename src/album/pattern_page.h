// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PatternPage: line-art pages drawn from a seed, for the album's "Patterns" theme: mandalas of
// rings and petals, tiles, and animals made of triangles. Every line either closes on itself
// or ends on another line, so each region is closed by construction; neighbouring lines stay
// clearly apart or clearly joined, so the region map reads them as it reads the album's pages.
// The same seed and level give the same page, byte for byte (the seed is the page's identity).
// Pages are square, kSide pixels, grey on white, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class PatternPage {
 public:
  enum class Level { Simple, Detailed };
  enum class Kind { Mandala, Tiles, Animal };

  static constexpr int kSide = 1024;

  // What a seed draws (the level only sets how fine it is).
  static Kind KindOf(std::uint32_t seed);
  // kSide * kSide grey values, 255 paper and 0 ink, top row first.
  static std::vector<std::uint8_t> Draw(std::uint32_t seed, Level level);

  // "simple" or "detailed", as the album names levels; and back (false for another text).
  static const char* LevelName(Level level);
  static bool ParseLevel(const std::string& text, Level& level);
};

}  // namespace app
