// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Places child rects in a grid and repeats the work when something it depends on has changed.
// Enabled groups stand in the registry, which UpdateAll walks, comparing each group's size, child
// count and settings with those stored at the end of its last layout. LayoutExcluding does the
// placing: it works out the cell counts, aligns the block, then sets each child's edges. Counting
// and placing both choose children through LaidOutChild, so they agree.
std::vector<GridLayoutGroup*>& registry() {
  static std::vector<GridLayoutGroup*> groups;
  return groups;
}

// A child about to leave may still be in the list, so it is passed as leaving and skipped; the
// others then close the gap.
RectTransform* LaidOutChild(const GameObject& child, const RectTransform* leaving) {
  if (!child.alive() || !child.activeSelf()) return nullptr;
  auto* rt = dynamic_cast<RectTransform*>(&child.transform());
  return rt == leaving ? nullptr : rt;
}
}  // namespace

void GridLayoutGroup::OnEnable() {
  auto& r = registry();
  // Keeps a group from being listed twice and laid out twice per update.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  LayoutNow();
}

void GridLayoutGroup::OnDisable() { std::erase(registry(), this); }

void GridLayoutGroup::UpdateAll() {
  for (GridLayoutGroup* g : registry()) {
    auto* rt = dynamic_cast<RectTransform*>(&g->transform());
    if (!rt) continue;
    if (rt->rect().size() != g->laidOutSize_ || g->CountChildren(nullptr) != g->laidOutChildren_ ||
        g->SettingsChanged())
      g->LayoutNow();
  }
}

bool GridLayoutGroup::SettingsChanged() const {
  const Snapshot& s = laidOutWith_;
  return s.padding.left != padding.left || s.padding.right != padding.right || s.padding.top != padding.top ||
         s.padding.bottom != padding.bottom || s.cellSize != cellSize || s.spacing != spacing ||
         s.startCorner != startCorner || s.startAxis != startAxis || s.childAlignment != childAlignment ||
         s.constraint != constraint || s.constraintCount != constraintCount;
}

int GridLayoutGroup::CountChildren(const RectTransform* leaving) const {
  int n = 0;
  for (auto& c : gameObject().children())
    if (LaidOutChild(*c, leaving)) ++n;
  return n;
}

void GridLayoutGroup::LayoutNow() { LayoutExcluding(nullptr); }

void GridLayoutGroup::LayoutExcluding(const RectTransform* leaving) {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  // Placing children can lead back here, and layingOut_ ends such a nested call at once.
  if (!self || layingOut_) return;
  layingOut_ = true;
  const int count = CountChildren(leaving);
  const glm::vec2 size = self->rect().size();

  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    // Rounds up, so a part-filled row still counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    cellsY = (count + cellsX - 1) / cellsX;
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    cellsX = (count + cellsY - 1) / cellsY;
  } else {
    // As many cells as fit across (and down), at least one.
    auto fit = [](float space, float cell, float gap) {
      if (cell + gap <= 0) return INT_MAX;
      // One gap is added to the space because n cells need n - 1 gaps. A space of 320 with cells
      // of 100 and gaps of 10 gives 330 / 110 = 3; the 0.001 keeps rounding errors from losing the
      // last cell.
      return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(size.x - static_cast<float>(padding.left + padding.right), cellSize.x, spacing.x);
    cellsY = fit(size.y - static_cast<float>(padding.top + padding.bottom), cellSize.y, spacing.y);
  }

  // Relies on the order of Corner: odd values are the right corners, and values from 2 up are the
  // lower ones.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = std::max(1, cellsX);
    // Shrinks the block to the cells in use, so 2 children in room for 5 are aligned as a block 2
    // wide.
    actualX = std::clamp(cellsX, 1, std::max(1, count));
    actualY = std::clamp(cellsY, 1, std::max(1, (count + perMainAxis - 1) / perMainAxis));
  } else {
    perMainAxis = std::max(1, cellsY);
    actualY = std::clamp(cellsY, 1, std::max(1, count));
    actualX = std::clamp(cellsX, 1, std::max(1, (count + perMainAxis - 1) / perMainAxis));
  }

  // The block of cells sits in the padded rect by childAlignment.
  glm::vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
  float surplusX = size.x - (required.x + static_cast<float>(padding.left + padding.right));
  float surplusY = size.y - (required.y + static_cast<float>(padding.top + padding.bottom));
  glm::vec2 start{static_cast<float>(padding.left) + surplusX * AnchorColumn(childAlignment),
                  static_cast<float>(padding.top) + surplusY * AnchorRow(childAlignment)};

  int i = 0;
  for (std::size_t k = 0; k < gameObject().children().size(); ++k) {
    RectTransform* child = LaidOutChild(*gameObject().children()[k], leaving);
    if (!child) continue;
    // With 3 cells per row, child 4 lands in column 1 of row 1, both counted from 0. A vertical
    // start axis swaps the two.
    int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Counts from the far side: in a block 3 wide, column 0 becomes column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, start.x + (cellSize.x + spacing.x) * px,
                                         cellSize.x);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    ++i;
  }
  laidOutWith_ = {padding, cellSize, spacing, startCorner, startAxis, childAlignment, constraint, constraintCount};
  // The size measured before placing is stored, so a change during the layout is noticed by the
  // next UpdateAll.
  laidOutSize_ = size;
  laidOutChildren_ = count;
  layingOut_ = false;
}

}  // namespace engine
