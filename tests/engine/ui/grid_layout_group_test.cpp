// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_scene.h"

using namespace engine;

namespace {

class GridLayoutGroupTest : public uitest::UiScene {
 protected:
  // A 400 x 400 group centred on the origin: its top-left corner is (-200, 200).
  RectTransform* group = [] {
    RectTransform* g = RectTransform::Create("group");
    g->SetSizeDelta({400, 400});
    return g;
  }();
  GridLayoutGroup* grid = [this] {
    GridLayoutGroup* g = group->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->padding = {5, 0, 5, 0};
    return g;
  }();

  RectTransform* AddCell() { return RectTransform::Create("cell", group); }
  // Corners 0 and 2 are opposite, so their mean is the centre whatever the pivot.
  static glm::vec2 Centre(const RectTransform* cell) {
    glm::vec3 c[4];
    cell->GetWorldCorners(c);
    return glm::vec2(c[0] + c[2]) * 0.5f;
  }
};

}  // namespace

TEST_F(GridLayoutGroupTest, CellsFillRowsFromTheTopLeftAsChildrenArrive) {
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(AddCell());
  // Three 100-wide cells with 10 between them fit in 400 less 5 of padding.
  glm::vec2 expected[] = {{-145, 145}, {-35, 145}, {75, 145}, {-145, 35}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Centre(cells[i]), expected[i]) << i;
    EXPECT_EQ(cells[i]->rect().size(), glm::vec2(100, 100));
  }
  cells[1]->gameObject().SetActive(false);  // the others close up at once
  EXPECT_EQ(Centre(cells[2]), expected[1]);
  EXPECT_EQ(Centre(cells[3]), expected[2]);

  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->childAlignment = TextAnchor::UpperCenter;
  grid->LayoutNow();
  // Cells 0, 2 and 3 now form one column, so cell 3 is in the third row, two steps of 110 down.
  // Centring leaves (395 - 100) / 2 = 147.5 before it: -200 + 5 + 147.5 + 50 = 2.5.
  EXPECT_EQ(Centre(cells[3]), glm::vec2(2.5f, 145 - 220));
}
