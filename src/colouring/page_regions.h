// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageRegions: the paper of a page split into the regions a tap fills, found once when the
// page opens (away from the main thread, with its outline). Two splits are kept:
// - exact regions: the 4-connected paper up to the outline, the plain region fill;
// - regions with gaps closed: the exact regions split again at the gaps of at most gapWidth
//   pixels, so that a tap does not flood through a break in the outline a child cannot see.
//   The rule, as a parent would put it: a fill stops where a line is broken, or where a line
//   ends close to another line or to the edge of the page and points at it; it runs on
//   through every narrow passage between lines that carry on past each other (a corridor, a
//   neck, the strip between a line and the edge beside it, hatching, stippling).
// Every paper pixel belongs to exactly one region, right up to the real outline: closing a
// gap leaves no unfilled band at the gap, in narrow parts or in corners.
//
// How the gaps are closed: each paper pixel's distance to the nearest line is measured, and
// the paper is flooded from the widest places down (a watershed on that distance). Two floods
// that meet where the paper is at most gapWidth wide, clearly narrower than both of them, and
// at a gap by the rule above, stay apart; everywhere else they join. A split-off piece smaller than a closed gap's square
// (a notch, a corner) rejoins its neighbour. Line pixels near paper (the soft edge of the
// lines) belong to the region nearest to them, so a fill shades them too.
#pragma once

#include <cstdint>
#include <vector>

#include "colouring/outline_mask.h"
#include "engine/math/rect.h"

namespace app {

class PageRegions {
 public:
  // The widest gap closed on a page: about 8 pixels on a 1024 page, scaled with its side.
  static int GapWidthFor(int width, int height);
  // How far a tap on a line looks for the nearest region: 6 pixels on a 1024 page, scaled.
  static float NearReachFor(int width, int height);
  // A fingertip's contact area, about 9 mm across, in page pixels: screenDpi is the screen's
  // density (dots per inch), pagePixelsPerScreenPixel follows from the zoom and the page's
  // size on the screen.
  static constexpr float kFingertipMm = 9.0f;
  static float FingertipFor(float screenDpi, float pagePixelsPerScreenPixel);

  PageRegions() = default;
  // Splits the paper of mask (gapWidth 0 closes no gap: the regions are the exact ones).
  static PageRegions Build(const OutlineMask& mask, int gapWidth);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return labels_.empty(); }
  int gapWidth() const { return gapWidth_; }

  // Regions are numbered 1 .. count(); 0 is a line pixel that belongs to none.
  int count() const { return static_cast<int>(area_.size()) - 1; }
  std::uint32_t At(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0 : labels_[static_cast<std::size_t>(y) * width_ + x];
  }
  const std::uint32_t* row(int y) const { return labels_.data() + static_cast<std::size_t>(y) * width_; }
  // Paper pixels of a region (its line pixels aside).
  int Area(std::uint32_t region) const { return area_[region]; }
  // The rectangle of a region's pixels, line pixels included.
  const engine::RectInt& Bounds(std::uint32_t region) const { return bounds_[region]; }

  // Exact regions are numbered 1 .. exactCount(); each region lies in one of them.
  int exactCount() const { return static_cast<int>(exactBounds_.size()) - 1; }
  std::uint32_t ExactOf(std::uint32_t region) const { return exact_[region]; }
  const std::uint32_t* exactTable() const { return exact_.data(); }
  const engine::RectInt& ExactBounds(std::uint32_t exact) const { return exactBounds_[exact]; }

  // The region a tap at (x, y) means: the one under it, or for a line pixel the region of the
  // nearest paper pixel within reach. 0 when there is none.
  std::uint32_t Near(int x, int y, float reach, const OutlineMask& mask) const;
  // The region a fingertip means, its contact area a disc of the given diameter round (x, y):
  // the region under its centre, when that is paper (or the soft edge of a line, which the
  // region's fill shades); otherwise the region that covers most of the disc's paper (of two
  // that cover as much, the one nearer the centre). The ink of a line is never a region here.
  // 0 when the disc holds no paper.
  std::uint32_t UnderFingertip(int x, int y, float diameter, const OutlineMask& mask) const;
  // The regions smaller than a fingertip of the given diameter (their paper covers less than
  // its contact area), leaving out specks below speckArea pixels: the ones hard to tap
  // without zooming in.
  std::vector<std::uint32_t> SmallerThan(float diameter, int speckArea) const;

 private:
  int width_ = 0, height_ = 0, gapWidth_ = 0;
  std::vector<std::uint32_t> labels_;
  std::vector<int> area_;
  std::vector<engine::RectInt> bounds_;
  std::vector<std::uint32_t> exact_;
  std::vector<engine::RectInt> exactBounds_;
};

}  // namespace app
