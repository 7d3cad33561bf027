#include "colouring/finish_check.h"

#include <algorithm>
#include <cstdint>

namespace app {

int FinishCheck::SmallestRegion(int width, int height) {
  return std::max(16, static_cast<int>(static_cast<long long>(width) * height / 16384));
}

FinishCheck::FinishCheck(const OutlineMask& outline, int smallestRegion)
    : width_(outline.width()), height_(outline.height()) {
  // The runs of each row, and a union-find over them: a run joins every run of the row below
  // that it overlaps (4-connected: sharing a column, not only a corner).
  std::vector<int> parent;
  auto root = [&parent](int r) {
    while (parent[static_cast<std::size_t>(r)] != r) {
      int& up = parent[static_cast<std::size_t>(r)];
      up = parent[static_cast<std::size_t>(up)];  // halves the path as it climbs
      r = up;
    }
    return r;
  };
  std::size_t prevBegin = 0, prevEnd = 0;  // the runs of the row below
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = outline.row(y);
    const std::size_t rowBegin = runs_.size();
    std::size_t b = prevBegin;
    for (int x = 0; x < width_;) {
      if (row[x] != OutlineMask::kPaint) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < width_ && row[x] == OutlineMask::kPaint) ++x;
      const int x1 = x - 1;
      const int id = static_cast<int>(runs_.size());
      runs_.push_back({y, x0, x1, id});
      parent.push_back(id);
      // The runs below ending before this one starts can touch no later run of this row.
      while (b < prevEnd && runs_[b].x1 < x0) ++b;
      for (std::size_t k = b; k < prevEnd && runs_[k].x0 <= x1; ++k) {
        const int ra = root(id), rb = root(static_cast<int>(k));
        if (ra != rb) parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
      }
    }
    prevBegin = rowBegin;
    prevEnd = runs_.size();
  }
  // Sizes by root; roots large enough become regions, numbered in the order they first appear.
  std::vector<long long> size(runs_.size(), 0);
  for (Run& r : runs_) {
    r.region = root(r.region);
    size[static_cast<std::size_t>(r.region)] += r.x1 - r.x0 + 1;
  }
  std::vector<int> region(runs_.size(), -2);
  for (Run& r : runs_) {
    int& index = region[static_cast<std::size_t>(r.region)];
    if (index == -2) {
      const long long n = size[static_cast<std::size_t>(r.region)];
      index = n < smallestRegion ? -1 : static_cast<int>(sizes_.size());
      if (index >= 0) {
        sizes_.push_back(static_cast<int>(n));
        seeds_.push_back({r.x0, r.y});
      }
    }
    r.region = index;
  }
}

bool FinishCheck::Finished(std::span<const engine::Color32> page, std::span<const engine::Color32> paper) const {
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (page.size() != n || paper.size() != n || sizes_.empty()) return false;
  std::vector<int> blank(sizes_.size(), 0);
  for (const Run& r : runs_) {
    if (r.region < 0) continue;
    const std::size_t at = static_cast<std::size_t>(r.y) * width_;
    int count = 0;
    for (int x = r.x0; x <= r.x1; ++x) count += page[at + x].packed() == paper[at + x].packed();
    blank[static_cast<std::size_t>(r.region)] += count;
  }
  for (std::size_t r = 0; r < sizes_.size(); ++r)
    if (static_cast<float>(blank[r]) > kPaperShare * static_cast<float>(sizes_[r])) return false;
  return true;
}

bool IsPageFinished(std::span<const engine::Color32> page, std::span<const engine::Color32> paper,
                    const OutlineMask& outline) {
  return FinishCheck(outline, FinishCheck::SmallestRegion(outline.width(), outline.height())).Finished(page, paper);
}

}  // namespace app
