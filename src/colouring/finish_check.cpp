#include "colouring/finish_check.h"

#include <algorithm>

namespace app {

int FinishCheck::SmallestRegion(int width, int height) {
  return std::max(16, static_cast<int>(static_cast<long long>(width) * height / 16384));
}

FinishCheck::FinishCheck(const OutlineMask& outline, int smallestRegion)
    : width_(outline.width()), height_(outline.height()) {
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  label_.assign(n, -1);
  // Each unlabelled paint pixel starts a region, grown over its 4-connected paint pixels; a
  // region too small to colour is given back (-1) once it is known whole.
  constexpr int kUnseen = -1, kSpeck = -2;
  std::vector<int> stack, members;
  for (int y0 = 0; y0 < height_; ++y0)
    for (int x0 = 0; x0 < width_; ++x0) {
      const std::size_t start = static_cast<std::size_t>(y0) * width_ + x0;
      if (label_[start] != kUnseen || outline.IsOutline(x0, y0)) continue;
      const int region = static_cast<int>(sizes_.size());
      members.clear();
      stack.assign(1, static_cast<int>(start));
      label_[start] = region;
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        members.push_back(i);
        const int x = i % width_, y = i / width_;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& p : next) {
          if (outline.IsOutline(p[0], p[1])) continue;
          const std::size_t j = static_cast<std::size_t>(p[1]) * width_ + p[0];
          if (label_[j] != kUnseen) continue;
          label_[j] = region;
          stack.push_back(static_cast<int>(j));
        }
      }
      if (static_cast<int>(members.size()) < smallestRegion) {
        for (int i : members) label_[static_cast<std::size_t>(i)] = kSpeck;
        continue;
      }
      sizes_.push_back(static_cast<int>(members.size()));
      seeds_.push_back({x0, y0});
    }
  for (int& l : label_) l = std::max(l, -1);
}

bool FinishCheck::Finished(std::span<const engine::Color32> page, std::span<const engine::Color32> paper) const {
  if (page.size() != label_.size() || paper.size() != label_.size() || sizes_.empty()) return false;
  std::vector<int> blank(sizes_.size(), 0);
  for (std::size_t i = 0; i < label_.size(); ++i)
    if (label_[i] >= 0 && page[i] == paper[i]) ++blank[static_cast<std::size_t>(label_[i])];
  for (std::size_t r = 0; r < sizes_.size(); ++r)
    if (static_cast<float>(blank[r]) > kPaperShare * static_cast<float>(sizes_[r])) return false;
  return true;
}

bool IsPageFinished(std::span<const engine::Color32> page, std::span<const engine::Color32> paper,
                    const OutlineMask& outline) {
  return FinishCheck(outline, FinishCheck::SmallestRegion(outline.width(), outline.height())).Finished(page, paper);
}

}  // namespace app
