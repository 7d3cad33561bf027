/*
 * Keeps a running count, per region, of the pixels that still equal the blank page. Reset fixes
 * which pixels and regions count and tallies them all; Update then compares each pixel's new state
 * with its stored one and applies only the differences. Both keep left_ equal to the number of
 * counted regions over their allowance, so the finished test needs no scan.
 */
#include "colouring/page_completion.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Color32;
using engine::RectInt;

int PageCompletion::SpeckAreaFor(int width, int height) {
  const double side = std::max(width, height) / 1024.0;
  // A 2048 page gives 20 * 2 * 2 = 80 pixels; a 256 page gives 1.25, raised to the floor of 3.
  return std::max(3, static_cast<int>(std::lround(20.0 * side * side)));
}

void PageCompletion::Reset(std::shared_ptr<const PageRegions> regions, const OutlineMask& mask,
                           std::span<const Color32> blank, std::span<const Color32> page) {
  regions_ = std::move(regions);
  counted_ = left_ = 0;
  state_.clear();
  blank_.clear();
  allowed_.clear();
  if (!regions_) return;
  const int w = regions_->width(), h = regions_->height();
  const std::size_t n = static_cast<std::size_t>(w) * h;
  if (mask.width() != w || mask.height() != h || blank.size() != n || page.size() != n) {
    // Dropping the regions makes ready() false and turns later Updates into no-ops.
    regions_ = nullptr;
    return;
  }
  const int speck = SpeckAreaFor(w, h);
  const int count = regions_->count();
  blank_.assign(static_cast<std::size_t>(count) + 1, 0);
  allowed_.assign(static_cast<std::size_t>(count) + 1, 0);
  std::vector<char> counts(static_cast<std::size_t>(count) + 1, 0);
  for (int r = 1; r <= count; ++r) {
    counts[static_cast<std::size_t>(r)] = regions_->Area(static_cast<std::uint32_t>(r)) >= speck;
    // Whole-number division: 120 pixels allow 2 blank ones, and a region under 50 allows none.
    allowed_[static_cast<std::size_t>(r)] = regions_->Area(static_cast<std::uint32_t>(r)) / 50;
    counted_ += counts[static_cast<std::size_t>(r)];
  }
  state_.assign(n, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* labels = regions_->row(y);
    const std::uint8_t* line = mask.row(y);
    for (int x = 0; x < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      // Label 0 (no region) is skipped too, as counts[0] stays 0.
      if (line[x] || !counts[labels[x]]) continue;
      const bool isBlank = page[k] == blank[k];
      state_[k] = isBlank ? 1 : 2;
      blank_[labels[x]] += isBlank;
    }
  }
  for (int r = 1; r <= count; ++r)
    if (counts[static_cast<std::size_t>(r)] && Left(static_cast<std::uint32_t>(r))) ++left_;
}

void PageCompletion::Update(std::span<const Color32> page, std::span<const Color32> blank, RectInt area) {
  if (!regions_) return;
  const int w = regions_->width(), h = regions_->height();
  if (page.size() != state_.size() || blank.size() != state_.size()) return;
  area = RectInt::Intersect(area, {0, 0, w, h});
  for (int y = area.y; y < area.yMax(); ++y) {
    const std::uint32_t* labels = regions_->row(y);
    for (int x = area.x; x < area.xMax(); ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      const std::uint8_t was = state_[k];
      if (!was) continue;
      const std::uint8_t now = page[k] == blank[k] ? 1 : 2;
      if (now == was) continue;
      state_[k] = now;
      const std::uint32_t r = labels[x];
      // left_ moves only when the allowance is crossed: with 4 allowed, going from 5 blank pixels
      // to 4 takes one off.
      const bool leftBefore = Left(r);
      blank_[r] += now == 1 ? 1 : -1;
      left_ += static_cast<int>(Left(r)) - static_cast<int>(leftBefore);
    }
  }
}

}  // namespace app
