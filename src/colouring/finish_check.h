// FinishCheck: whether a page is coloured to the end, that is, every region of it (an area
// its line art closes, 4-connected, the outline itself aside) holds a colour other than the
// paper. The regions are found once from the outline, as runs of paint pixels along the rows
// joined where they touch the row below; a check then compares the page with its blank
// picture along those runs in one pass. Specks between lines too small to colour do not count, and a
// region counts as coloured when no more than kPaperShare of it still shows the paper, as a
// brush leaves hairline gaps along the lines.
#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "colouring/outline_mask.h"
#include "engine/graphics/color.h"

namespace app {

class FinishCheck {
 public:
  static constexpr float kPaperShare = 0.02f;

  // The smallest region that counts on a page of this size: a speck of a sixteenth of a
  // thousandth of the page (64 pixels on a 1024 page), at least 16.
  static int SmallestRegion(int width, int height);

  FinishCheck() = default;
  FinishCheck(const OutlineMask& outline, int smallestRegion);

  // page and paper: the page as painted and as it was blank, bottom row first, as big as the
  // outline. A page of another size is not finished.
  bool Finished(std::span<const engine::Color32> page, std::span<const engine::Color32> paper) const;

  int regionCount() const { return static_cast<int>(sizes_.size()); }
  // A pixel of a region (x column, y row from the bottom), to tap it.
  glm::ivec2 seed(int region) const { return seeds_[static_cast<std::size_t>(region)]; }

 private:
  // A row's unbroken stretch of paint pixels, x0 to x1 inclusive, and its region (-1 for a
  // speck too small to count).
  struct Run {
    int y, x0, x1, region;
  };
  int width_ = 0, height_ = 0;
  std::vector<Run> runs_;
  std::vector<int> sizes_;
  std::vector<glm::ivec2> seeds_;
};

// The same in one call, for a page checked once.
bool IsPageFinished(std::span<const engine::Color32> page, std::span<const engine::Color32> paper,
                    const OutlineMask& outline);

}  // namespace app
