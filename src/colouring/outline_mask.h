// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// OutlineMask: which pixels of a page are its own line art, fixed when the page opens. Fills
// stop at these pixels, strokes go under them and the eraser keeps them, whatever colours are
// painted later, so a black stroke stays paint. One byte a pixel, bottom row first like the
// texture; FromLineArt is the one place that decides what counts as line art.
//
// Darkness is judged against the page's own paper, estimated tile by tile so that the uneven
// light of a scan or photo does not count as ink. A pixel's shade is its brightness relative
// to that paper (255 = paper, 0 = full ink): painting multiplies by it, as if the line art lay
// over the colour, so the soft edges of the lines take the colour and leave no light halo.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"

namespace app {

class OutlineMask {
 public:
  static constexpr std::uint8_t kPaint = 0;
  static constexpr std::uint8_t kOutline = 1;
  static constexpr std::uint8_t kPaper = 255;  // the shade of plain paper

  OutlineMask() = default;
  OutlineMask(int width, int height) : width_(width), height_(height), bytes_(Count(width, height), kPaint) {}

  // The outline of a blank page. A pixel is ink when its brightest channel (composited over
  // white where it is see-through) is below tolerance times the paper around it; the lighter
  // pixels of a line's soft edge, up to half-way from there to paper, belong to the line when
  // they touch its ink (or form a faint line of their own), and one-pixel breaks in a faint
  // line are bridged, so thin anti-aliased strokes stay whole. Clear paper is paper. With
  // normalise, the ink pixels are made opaque black in the page itself (the soft edge keeps
  // its greys); the change is marked on the texture, not applied.
  static OutlineMask FromLineArt(engine::Texture2D& page, float tolerance, bool normalise);
  // The same on bare pixels (bottom row first), for work away from the main thread; the area
  // normalisation changed goes to changed when asked.
  static OutlineMask FromLineArt(std::span<engine::Color32> pixels, int width, int height, float tolerance,
                                 bool normalise, engine::RectInt* changed = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return bytes_.empty(); }
  // Outside the page counts as outline: nothing paints there.
  bool IsOutline(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ || bytes_[Index(x, y)] != kPaint;
  }
  void Set(int x, int y, std::uint8_t value) { bytes_[Index(x, y)] = value; }
  const std::uint8_t* row(int y) const { return bytes_.data() + static_cast<std::size_t>(y) * width_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

  // The shade of each pixel of the blank page; a mask made by hand has none (all paper).
  bool hasShade() const { return !shade_.empty(); }
  std::uint8_t Shade(int x, int y) const { return shade_.empty() ? kPaper : shade_[Index(x, y)]; }
  // A row of shades, or null when there are none.
  const std::uint8_t* shadeRow(int y) const {
    return shade_.empty() ? nullptr : shade_.data() + static_cast<std::size_t>(y) * width_;
  }

 private:
  static std::size_t Count(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> shade_;
};

// A colour shaded by the line art: each colour channel times shade / 255 (alpha kept).
inline engine::Color32 Shaded(engine::Color32 c, std::uint8_t shade) {
  if (shade == OutlineMask::kPaper) return c;
  auto mul = [shade](std::uint8_t v) { return static_cast<std::uint8_t>((v * shade + 127) / 255); };
  return {mul(c.r), mul(c.g), mul(c.b), c.a};
}

}  // namespace app
