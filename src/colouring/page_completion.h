// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageCompletion: whether a page is finished, for the celebration when it is. A page is
// finished when every region of its paper (gaps closed, as a tap fills them) holds a colour
// other than the blank page's own there: at most 1 pixel in 50 of the region still shows the
// blank page. The line art does not count, and regions smaller than SpeckAreaFor (20 pixels on
// a 1024 page, scaled by area; specks of paper inside the lines and the like) are ignored.
// White paint on white paper counts as not coloured. Regions too small to see on the screen
// at zoom 1 count as coloured (SetScreenScale): under kUnseenArea screen pixels, or thinner
// than kUnseenThickness screen pixels (the slivers between lines drawn close together).
//
// Cheap to keep up: Reset counts the whole page once (and notes each region's runs of pixels
// that count); a fill is taken from its own region's runs (Filled), without reading the
// page where the region's paper is all of one colour; other steps (a stroke, an undo or redo)
// recount only the rectangle they changed, so finished() is always current.
//   PageCompletion done;
//   done.Reset(regions, mask, blank, page);   // when the page opens
//   done.Filled(region, exact, value, page, blank);  // after a fill of the page's regions
//   done.Update(page, blank, changedArea);    // after every other step
//   if (done.finished()) ...
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "engine/graphics/color.h"
#include "engine/math/rect.h"

namespace app {

class PageCompletion {
 public:
  static int SpeckAreaFor(int width, int height);

  // Takes the page's regions and counts page (w x h pixels, bottom row first) against blank.
  void Reset(std::shared_ptr<const PageRegions> regions, const OutlineMask& mask,
             std::span<const engine::Color32> blank, std::span<const engine::Color32> page);
  // Recounts the pixels of area; page and blank as at Reset.
  void Update(std::span<const engine::Color32> page, std::span<const engine::Color32> blank, engine::RectInt area);
  // Takes a fill of region (with exact, every region of its exact region) with value, as
  // TextureExtension::FillRegion paints it with these regions and mask, from the filled
  // regions' own runs. page is the page after the fill.
  void Filled(std::uint32_t region, bool exact, engine::Color32 value, std::span<const engine::Color32> page,
              std::span<const engine::Color32> blank);
  // The regions the count was made with (a fill with others is recounted with Update).
  const PageRegions* regions() const { return regions_.get(); }

  // Too small to see at zoom 1: fewer screen pixels than 8 x 8, or under 5 screen pixels thick
  // (the region's area over the longer side of its bounds).
  static constexpr float kUnseenArea = 64.0f;
  static constexpr float kUnseenThickness = 5.0f;
  // The page's screen pixels per page pixel at zoom 1, for the regions too small to see; 0
  // (the start) takes every counted region as seen.
  void SetScreenScale(float screenPixelsPerPagePixel);
  float screenScale() const { return scale_; }
  // The counted regions still blank that can be seen at zoom 1.
  std::vector<std::uint32_t> regionsLeftToSee() const;

  // Every region that can be seen is coloured (with none that can, every region).
  bool finished() const {
    const bool anySeen = counted_ > static_cast<int>(unseen_.size());
    return counted_ > 0 && left_ == (anySeen ? UnseenLeft() : 0);
  }
  // Regions that count, and those of them not coloured yet.
  int regionsCounted() const { return counted_; }
  int regionsLeft() const { return left_; }
  bool ready() const { return regions_ != nullptr; }
  // The counted regions smaller than a fingertip of this diameter in page pixels (taken at
  // zoom 1): the ones hard to tap without zooming in.
  std::vector<std::uint32_t> regionsSmallerThan(float fingertip) const {
    if (!regions_) return {};
    return regions_->SmallerThan(fingertip, SpeckAreaFor(regions_->width(), regions_->height()));
  }

 private:
  bool Left(std::uint32_t region) const { return blank_[region] > allowed_[region]; }
  bool Counts(std::uint32_t region) const { return firstRun_[region] != firstRun_[region + 1]; }
  int UnseenLeft() const;
  void FilledRegion(std::uint32_t region, engine::Color32 value, const engine::Color32* page,
                    const engine::Color32* blank);

  // Counted pixels [x0, x1) of row y, all of one region; plain when they are all paper (full
  // shade) of the region's paper colour, so a fill leaves value itself in each.
  struct Run {
    int y, x0, x1;
    bool plain;
  };

  std::shared_ptr<const PageRegions> regions_;
  // Per pixel: 0 not counted (line art, specks), 1 counted and blank, 2 counted and coloured.
  std::vector<std::uint8_t> state_;
  std::vector<int> blank_, allowed_;
  // Region r's runs are runs_[firstRun_[r] .. firstRun_[r + 1]), plainPixels_[r] pixels of
  // them plain, of the colour paper_[r] (its first counted pixel's): a fill looks at the page
  // only in the other runs (the light edges of lines, uneven paper).
  std::vector<Run> runs_;
  std::vector<int> firstRun_, plainPixels_;
  std::vector<std::uint32_t> paper_;
  std::vector<std::uint8_t> hasPaper_;
  int counted_ = 0, left_ = 0;
  float scale_ = 0.0f;
  std::vector<std::uint32_t> unseen_;  // counted regions too small to see at zoom 1
};

}  // namespace app
