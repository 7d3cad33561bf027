// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Region fills of a page texture: repaint the 4-connected region around a seed pixel, up to
// the outline pixels of the line art and the texture's edges, in place on its pixels. The
// caller applies the texture afterwards; the fill only marks the rectangle it changed.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"

namespace app {

// One run of a scanline fill: columns StartX..EndX (inclusive) of row Y. A run with
// EndX < StartX is empty.
struct FloodFillRange {
  std::int32_t StartX, EndX, Y;
  FloodFillRange(int startX, int endX, int y) : StartX(startX), EndX(endX), Y(y) {}
};

class TextureExtension {
 public:
  // A pixel position of a fill. Its 16-bit coordinates bound a fillable texture to
  // kMaxSide pixels a side.
  struct Point {
    std::int16_t x, y;
    Point(std::int16_t x_, std::int16_t y_) : x(x_), y(y_) {}
    // Keeps the low 16 bits of each coordinate.
    Point(int x_, int y_) : x(static_cast<std::int16_t>(x_)), y(static_cast<std::int16_t>(y_)) {}
  };
  static constexpr int kMaxSide = 32767;

  // Darkness test of the 8-bit fill: luma (0.299 r + 0.587 g + 0.114 b, alpha aside) <= 0.6.
  static bool isBorder(const engine::Color& c);
  // Luma >= 0: true for every colour with non-negative channels.
  static bool isNotBorder(const engine::Color& c);

  // Fills the region of (aX, aY) with aFillColor. Outline pixels are dark pixels of any
  // colour but OldColor, the colour the region has now, so a dark region can be refilled
  // whole. Undo and redo repaint recorded regions with it.
  static void FloodFillBorderFromOriginalTexture(engine::Texture2D& aTex, int aX, int aY, engine::Color aFillColor,
                                                 engine::Color OldColor, glm::vec3 clickPoint, bool addToHistory);
  // Undo and redo of the album's fill history (which sits below this screen) repaint with
  // FloodFillBorderFromOriginalTexture; done at start wherever the fills are linked in.
  static void ServeFillHistory();
  // The same fill bounded by opaque black pixels only; OldColor only goes into the record.
  static void FloodFillBorder(engine::Texture2D& aTex, int aX, int aY, engine::Color aFillColor, engine::Color OldColor,
                              glm::vec3 clickPoint, bool addToHistory);
  // In both fills an outline pixel is never painted nor crossed, a seed on one fills
  // nothing, a seed outside the texture does nothing at all, and textures with a side
  // beyond kMaxSide are left alone. addToHistory records the fill in the open page's
  // history.

  // The colouring screen's fill: the region of (aX, aY) bounded only by the page's own line
  // art (the mask), whatever colours are painted inside it, painted with value. Marks and
  // returns the changed rectangle (empty for a seed on the outline or outside the page).
  static engine::RectInt FillInsideOutline(engine::Texture2D& aTex, const OutlineMask& mask, int aX, int aY,
                                           engine::Color32 value);

  // The colouring screen's fill on a page whose regions are known: every pixel of region
  // (gaps closed), or with exact of the exact region that holds it, takes value shaded by the
  // line art, its paper and the soft edge of its lines alike. Marks and returns the rectangle
  // it painted (empty for region 0 or regions of another page).
  static engine::RectInt FillRegion(engine::Texture2D& aTex, const OutlineMask& mask, const PageRegions& regions,
                                    std::uint32_t region, engine::Color32 value, bool exact);
};

}  // namespace app
