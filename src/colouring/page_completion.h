// PageCompletion: whether a page is finished, for the celebration when it is. A page is
// finished when every region of its paper (gaps closed, as a tap fills them) holds a colour
// other than the blank page's own there: at most 1 pixel in 50 of the region still shows the
// blank page. The line art does not count, and regions smaller than SpeckAreaFor (20 pixels on
// a 1024 page, scaled by area; specks of paper inside the lines and the like) are ignored.
// White paint on white paper counts as not coloured.
//
// Cheap to keep up: Reset counts the whole page once; Update recounts only the rectangle a
// step changed (a fill, a stroke, an undo or redo), so finished() is always current.
//   PageCompletion done;
//   done.Reset(regions, mask, blank, page);   // when the page opens
//   done.Update(page, blank, changedArea);    // after every step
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

  bool finished() const { return counted_ > 0 && left_ == 0; }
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

  std::shared_ptr<const PageRegions> regions_;
  // Per pixel: 0 not counted (line art, specks), 1 counted and blank, 2 counted and coloured.
  std::vector<std::uint8_t> state_;
  std::vector<int> blank_, allowed_;
  int counted_ = 0, left_ = 0;
};

}  // namespace app
