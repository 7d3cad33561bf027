// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/page_completion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

using engine::Color32;
using engine::RectInt;

// The longer side sets the scale and the area grows with its square: 1024 gives 20, 2048 gives 80,
// 512 gives 5. The floor of 3 also keeps out region numbers left with area 0 when their piece
// rejoined a neighbour.
int PageCompletion::SpeckAreaFor(int width, int height) {
  const double side = std::max(width, height) / 1024.0;
  return std::max(3, static_cast<int>(std::lround(20.0 * side * side)));
}

// The old count is emptied before any early return, so with null regions or sizes that disagree
// counted_ stays 0 and finished() is false. The screen scale carries over from the page before.
void PageCompletion::Reset(std::shared_ptr<const PageRegions> regions, const OutlineMask& mask,
                           std::span<const Color32> blank, std::span<const Color32> page) {
  regions_ = std::move(regions);
  counted_ = left_ = 0;
  state_.clear();
  blank_.clear();
  allowed_.clear();
  runs_.clear();
  firstRun_.clear();
  plainPixels_.clear();
  paper_.clear();
  hasPaper_.clear();
  unseen_.clear();
  if (!regions_) return;
  const int w = regions_->width(), h = regions_->height();
  const std::size_t n = static_cast<std::size_t>(w) * h;
  // The loops below index mask, blank and page by the regions' size without further checks, so one
  // mismatch drops the regions.
  if (mask.width() != w || mask.height() != h || blank.size() != n || page.size() != n) {
    regions_ = nullptr;
    return;
  }
  const int speck = SpeckAreaFor(w, h);
  const int count = regions_->count();
  // Region numbers start at 1 and label 0 means no region: slot 0 stays zero, so pixels labelled 0
  // are skipped like specks.
  const std::size_t slots = static_cast<std::size_t>(count) + 1;
  blank_.assign(slots, 0);
  allowed_.assign(slots, 0);
  plainPixels_.assign(slots, 0);
  paper_.assign(slots, 0);
  hasPaper_.assign(slots, 0);
  std::vector<char> counts(slots, 0);
  for (int r = 1; r <= count; ++r) {
    counts[static_cast<std::size_t>(r)] = regions_->Area(static_cast<std::uint32_t>(r)) >= speck;
    // Whole-number division: a region of 120 pixels may keep 2 blank ones and is left at 3, while
    // one under 50 pixels may keep none.
    allowed_[static_cast<std::size_t>(r)] = regions_->Area(static_cast<std::uint32_t>(r)) / 50;
    counted_ += counts[static_cast<std::size_t>(r)];
  }
  state_.assign(n, 0);
  // The runs in page order first, with their regions; sorted by region below.
  std::vector<std::uint32_t> runRegion;
  std::vector<Run> found;
  // For a counting sort by region. Region r is tallied in slot r + 1, so the running sum turns
  // slot r into the index of its first run: 2 runs for region 1 and 3 for region 2 give 0, 0, 2,
  // 5.
  std::vector<int> runsOf(slots + 1, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* labels = regions_->row(y);
    const std::uint8_t* line = mask.row(y);
    const std::uint8_t* shade = mask.shadeRow(y);
    for (int x = 0; x < w;) {
      const std::uint32_t r = labels[x];
      if (line[x] || !counts[r]) {
        ++x;
        continue;
      }
      const std::size_t at = static_cast<std::size_t>(y) * w;
      if (!hasPaper_[r]) {
        paper_[r] = blank[at + x].packed();
        hasPaper_[r] = 1;
      }
      // Painting multiplies by the shade, so full shade is needed for a pixel to hold the fill
      // value itself; FilledRegion relies on this to skip reading the page.
      auto plainAt = [&](int i) {
        return blank[at + i].packed() == paper_[r] && (!shade || shade[i] == OutlineMask::kPaper);
      };
      const int x0 = x;
      const bool plain = plainAt(x);
      // The first pixel has passed these tests already, so x moves on by at least one. A change
      // between plain and not plain ends the run too.
      for (; x < w && labels[x] == r && !line[x] && plainAt(x) == plain; ++x) {
        const std::size_t k = at + x;
        const bool isBlank = page[k] == blank[k];
        state_[k] = isBlank ? 1 : 2;
        blank_[r] += isBlank;
      }
      if (plain) plainPixels_[r] += x - x0;
      found.push_back({y, x0, x, plain});
      runRegion.push_back(r);
      ++runsOf[r + 1];
    }
  }
  for (std::size_t r = 1; r < runsOf.size(); ++r) runsOf[r] += runsOf[r - 1];
  // Copied before the sort below uses runsOf as write positions and moves them on. The total
  // pushed next gives the last region an end.
  firstRun_.assign(runsOf.begin(), runsOf.end() - 1);
  firstRun_.push_back(static_cast<int>(found.size()));
  runs_.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) runs_[static_cast<std::size_t>(runsOf[runRegion[i]]++)] = found[i];
  for (int r = 1; r <= count; ++r)
    if (counts[static_cast<std::size_t>(r)] && Left(static_cast<std::uint32_t>(r))) ++left_;
  // Rebuilds unseen_ for the new regions; it comes last because Counts needs firstRun_ filled.
  SetScreenScale(scale_);
}

void PageCompletion::SetScreenScale(float screenPixelsPerPagePixel) {
  scale_ = screenPixelsPerPagePixel > 0.0f ? screenPixelsPerPagePixel : 0.0f;
  unseen_.clear();
  if (!regions_ || scale_ <= 0.0f) return;
  for (int r = 1; r <= regions_->count(); ++r) {
    const auto region = static_cast<std::uint32_t>(r);
    if (!Counts(region)) continue;
    const float area = static_cast<float>(regions_->Area(region)) * scale_ * scale_;
    const engine::RectInt& b = regions_->Bounds(region);
    const float longest = static_cast<float>(std::max(b.width, b.height)) * scale_;
    // A strip of 200 x 2 page pixels at scale 1 has area 400 but thickness 400 / 200 = 2, so it is
    // unseen; at scale 2.5 it is 2500 / 500 = 5 and is seen.
    if (area < kUnseenArea || (longest > 0.0f && area / longest < kUnseenThickness)) unseen_.push_back(region);
  }
}

// finished() compares this with left_: when they are equal, no region that can be seen is left.
int PageCompletion::UnseenLeft() const {
  int n = 0;
  for (std::uint32_t r : unseen_) n += Left(r);
  return n;
}

std::vector<std::uint32_t> PageCompletion::regionsLeftToSee() const {
  std::vector<std::uint32_t> out;
  if (!regions_) return out;
  // With no region that can be seen, every one is (as for finished()).
  const bool anySeen = counted_ > static_cast<int>(unseen_.size());
  // Starting at the end of unseen_ means no region is skipped.
  std::size_t u = anySeen ? 0 : unseen_.size();
  for (int r = 1; r <= regions_->count(); ++r) {
    const auto region = static_cast<std::uint32_t>(r);
    while (u < unseen_.size() && unseen_[u] < region) ++u;  // both in region order
    if (Counts(region) && Left(region) && !(u < unseen_.size() && unseen_[u] == region)) out.push_back(region);
  }
  return out;
}

void PageCompletion::Update(std::span<const Color32> page, std::span<const Color32> blank, RectInt area) {
  if (!regions_) return;
  const int w = regions_->width(), h = regions_->height();
  if (page.size() != state_.size() || blank.size() != state_.size()) return;
  area = RectInt::Intersect(area, {0, 0, w, h});
  // Most pixels of a changed rectangle keep their state: blocks of them are passed over in one
  // branch-free look, and only a block where some pixel changed is counted pixel by pixel.
  constexpr int kBlock = 32;
  for (int y = area.y; y < area.yMax(); ++y) {
    const std::uint32_t* labels = regions_->row(y);
    const std::size_t at = static_cast<std::size_t>(y) * w;
    std::uint8_t* state = state_.data() + at;
    const Color32* now = page.data() + at;
    const Color32* was = blank.data() + at;
    for (int x0 = area.x; x0 < area.xMax(); x0 += kBlock) {
      const int x1 = std::min(x0 + kBlock, area.xMax());
      std::uint8_t differs = 0;
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t s = static_cast<std::uint8_t>(1 + (now[x].packed() != was[x].packed()));
        // State 0 adds nothing, so changes on line art or specks do not send the block to the
        // slower count.
        differs |= static_cast<std::uint8_t>((state[x] != 0) & (state[x] != s));
      }
      if (!differs) continue;
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t before = state[x];
        if (!before) continue;
        const std::uint8_t s = now[x] == was[x] ? 1 : 2;
        if (s == before) continue;
        state[x] = s;
        const std::uint32_t r = labels[x];
        const bool leftBefore = Left(r);
        blank_[r] += s == 1 ? 1 : -1;
        // left_ moves when blank_ crosses the allowance: with 2 allowed, going from 3 blank to 2
        // takes one off, and 2 to 1 changes nothing.
        left_ += static_cast<int>(Left(r)) - static_cast<int>(leftBefore);
      }
    }
  }
}

// Replaces the region's blank count instead of adjusting it, so the fill must have covered the
// whole region.
void PageCompletion::FilledRegion(std::uint32_t r, Color32 value, const Color32* page, const Color32* blank) {
  if (firstRun_[r] == firstRun_[r + 1]) return;  // a speck, or nothing of it counts
  const bool leftBefore = Left(r);
  const int w = regions_->width();
  // A plain pixel now holds value itself: blank exactly when value is the paper.
  const std::uint8_t plainState = value.packed() == paper_[r] ? 1 : 2;
  int blanks = plainState == 1 ? plainPixels_[r] : 0;
  for (const Run* run = runs_.data() + firstRun_[r], *last = runs_.data() + firstRun_[r + 1]; run != last; ++run) {
    const std::size_t at = static_cast<std::size_t>(run->y) * w;
    if (run->plain) {
      std::memset(state_.data() + at + run->x0, plainState, static_cast<std::size_t>(run->x1 - run->x0));
      continue;
    }
    for (int x = run->x0; x < run->x1; ++x) {
      const bool isBlank = page[at + x] == blank[at + x];
      state_[at + x] = isBlank ? 1 : 2;
      blanks += isBlank;
    }
  }
  blank_[r] = blanks;
  left_ += static_cast<int>(Left(r)) - static_cast<int>(leftBefore);
}

void PageCompletion::Filled(std::uint32_t region, bool exact, Color32 value, std::span<const Color32> page,
                            std::span<const Color32> blank) {
  if (!regions_ || region == 0 || static_cast<int>(region) > regions_->count()) return;
  if (page.size() != state_.size() || blank.size() != state_.size()) return;
  if (!exact) {
    FilledRegion(region, value, page.data(), blank.data());
    return;
  }
  // Regions kept apart at closed gaps share an exact number; specks among them return at once from
  // FilledRegion.
  const std::uint32_t whole = regions_->ExactOf(region);
  for (int r = 1; r <= regions_->count(); ++r)
    if (regions_->ExactOf(static_cast<std::uint32_t>(r)) == whole)
      FilledRegion(static_cast<std::uint32_t>(r), value, page.data(), blank.data());
}

}  // namespace app
