// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring screen's tools and sound effects. The values are fixed: scene data and
// stored settings refer to them by number.
#pragma once

#include <cstdint>

namespace app {

enum class PaintTool : std::int32_t { PaintBrush = 0, Bucket = 1, Eraser = 2, Sticker = 3, Zoom = 4 };

enum class Sound : std::int32_t {
  Pencil = 0,
  share_your_art = 1,
  trash_bin = 2,
  selectColor = 3,
  paint_bucket = 4,
  magnifying_glass = 5,
  Eraser = 6,
};

}  // namespace app
